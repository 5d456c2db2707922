#pragma once

#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Kit/ThemedFormView.h"

#include <QString>

// An empty form in English for one editor section to be built into, and its children by name.
struct SectionForm {
    VeltraneUI::PageContext context{VeltraneUI::PresentationPolicy({.language = VeltraneUI::Language::en})};
    VeltraneUI::ThemedFormView form{context};

    template <class T>
    T* child(const char* name) const
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
};
