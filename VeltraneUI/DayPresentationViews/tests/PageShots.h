#pragma once

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <string>

namespace VeltraneUI::PageShots {

inline PresentationPolicy policy(Language language, std::optional<Region> region = std::nullopt)
{
    return PresentationPolicy({
        .language = language,
        .productRegion = region,
        .spiritNames = SpiritNamePolicy::showChinese,
        .obsoleteWords = ObsoleteWordPolicy::hide,
    });
}

// Lays the page out at a phone-like width and as tall as its content, then writes it for a person to
// look at; returns whether it was written.
inline bool save(QWidget& page, QWidget& content, const std::string& name)
{
    // The image shows the whole page, so it needs no scroll bar.
    if (auto* scroll = page.findChild<QScrollArea*>())
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.resize(390, 400);
    page.show();
    // Wrapped text needs the final width before its height is known: settle the layout, then grow the
    // page until the content fits without scrolling.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::processEvents();
        const int height = content.layout()->totalHeightForWidth(content.width());
        if (height < page.height())
            break;
        page.resize(390, height + 4);   // a little room, so that no scroll bar narrows the column
    }
    const QImage image = page.grab().toImage();
    return image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + QString::fromStdString(name) + QStringLiteral(".png"));
}

} // namespace VeltraneUI::PageShots
