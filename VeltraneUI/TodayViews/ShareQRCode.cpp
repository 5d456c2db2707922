#include "TodayViews/ShareQRCode.h"

#include "Foundation/SiteLinks.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace VeltraneUI::ShareQRCode {

QImage image(std::string_view text, int modulePixels)
{
    if (modulePixels <= 0 || modulePixels > 64 || text.empty())
        return {};
    const std::string message(text);
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(message.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code || code->width <= 0)
        return {};
    const int modules = code->width;
    const int side = (modules + 2 * quietModules) * modulePixels;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            // Bit 0 of each byte says whether the module is dark.
            if ((code->data[row * modules + column] & 1) == 0)
                continue;
            const int left = (column + quietModules) * modulePixels;
            const int top = (row + quietModules) * modulePixels;
            for (int y = top; y < top + modulePixels; ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = left; x < left + modulePixels; ++x)
                    line[x] = black;
            }
        }
    }
    return picture;
}

QImage siteImage(Language language) { return image(SiteLinks::home(language), siteModulePixels); }

} // namespace VeltraneUI::ShareQRCode
