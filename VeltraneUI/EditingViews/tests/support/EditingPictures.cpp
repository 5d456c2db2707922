#include "EditingPictures.h"

#include "Foundation/PresentationPolicy.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace EditingPictures {

const std::vector<Look>& looks()
{
    static const std::vector<Look> all{
        {VeltraneUI::Language::zhHant, VeltraneUI::Appearance::light, "zhHant-light"},
        {VeltraneUI::Language::zhHant, VeltraneUI::Appearance::dark, "zhHant-dark"},
        {VeltraneUI::Language::en, VeltraneUI::Appearance::light, "en-light"},
        {VeltraneUI::Language::en, VeltraneUI::Appearance::dark, "en-dark"},
        {VeltraneUI::Language::zhHans, VeltraneUI::Appearance::light, "zhHans-light"},
        {VeltraneUI::Language::zhHans, VeltraneUI::Appearance::dark, "zhHans-dark"},
    };
    return all;
}

std::unique_ptr<VeltraneUI::PageContext> context(const Look& look)
{
    auto made = std::make_unique<VeltraneUI::PageContext>(VeltraneUI::PresentationPolicy(
        {.language = look.language,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Taipei"))}));
    made->setAppearanceChoice(look.appearance);
    return made;
}

void save(QWidget& widget, const std::string& name, int width)
{
    widget.resize(width, 900);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    for (auto* scroll : widget.findChildren<QScrollArea*>()) {
        if (scroll->widget() == nullptr)
            continue;
        const int hidden = scroll->widget()->sizeHint().height() - scroll->viewport()->height();
        if (hidden > 0)
            widget.resize(width, widget.height() + hidden);
    }
    QCoreApplication::processEvents();
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width())
            << name << " " << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    EXPECT_TRUE(widget.grab().save(QString::fromStdString(VELTRANE_TEST_OUTPUT_DIR "/" + name + ".png")));
}

} // namespace EditingPictures
