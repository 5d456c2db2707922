#include "TodayViews/AlmanacContainerView.h"

#include "DayPresentationViews/StyledTextView.h"
#include "DayPresentationViews/TapAreaView.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <map>
#include <tuple>

namespace VeltraneUI {

namespace {

// The source line is rich text, which the program's table of plain-text measures never keeps, and every
// page asks it its height at the same few widths although it stays as it is. It keeps its heights for
// as long as everything its measure reads stays the same.
class SourceLineText final : public StyledTextView {
public:
    using StyledTextView::StyledTextView;

    int heightForWidth(int width) const override
    {
        const QMargins margins = contentsMargins();
        auto shape = std::tuple(text(), textFormat(), font(), logicalDpiY(), wordWrap(), static_cast<int>(alignment()),
                                static_cast<int>(layoutDirection()), indent(), margin(), margins.left(), margins.top(),
                                margins.right(), margins.bottom(), frameWidth(), minimumWidth());
        if (shape != m_shape) {
            m_shape = std::move(shape);
            m_heights.clear();
        }
        if (const auto kept = m_heights.find(width); kept != m_heights.end())
            return kept->second;
        const int height = StyledTextView::heightForWidth(width);
        if (m_heights.size() < keptWidths)
            m_heights.emplace(width, height);
        return height;
    }

private:
    static constexpr std::size_t keptWidths = 64;
    mutable std::tuple<QString, Qt::TextFormat, QFont, int, bool, int, int, int, int, int, int, int, int, int, int> m_shape;
    mutable std::map<int, int> m_heights;
};

} // namespace

AlmanacContainerView::AlmanacContainerView(PageContext& context, const Texts& texts, QWidget* content, QWidget* parent)
    : SurfaceCardView(context, SurfaceCardView::ThemeSurface{}, parent)
{
    context.follow(this, [this, &context] { setLeadingRule(context.theme().accent(), 0.3, 2); });
    auto* layout = new QVBoxLayout(this);
    const int card = static_cast<int>(Spacing::card);
    layout->setContentsMargins(card, 0, card, 0);
    layout->setSpacing(0);

    auto* sourceLine = new TapAreaView(this);
    sourceLine->setObjectName(QStringLiteral("sourceLine"));
    sourceLine->setMinimumHeight(44);
    sourceLine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sourceLine->setAccessibleName(texts.sourceLabel + QLatin1Char(' ') + texts.sourceName);
    auto* row = new QHBoxLayout(sourceLine);
    row->setContentsMargins(0, static_cast<int>(Spacing::xs), 0, static_cast<int>(Spacing::xs));
    row->setSpacing(static_cast<int>(Spacing::xs));
    auto* source = new SourceLineText(context, TextStyle::footnote, QString(), sourceLine);
    source->setObjectName(QStringLiteral("source"));
    // Two tones in one wrapping line: the lead-in secondary, the book's name semibold in ink. The texts
    // are ours, escaped all the same before they become markup.
    context.follow(source, [&context, source, texts] {
        const QString secondary = context.color(DynamicColor::labelSecondary()).name(QColor::HexArgb);
        source->setTextFormat(Qt::RichText);
        source->setText(QStringLiteral("<span style=\"color:%1\">%2 </span><span style=\"font-weight:600\">%3</span>")
                            .arg(secondary, texts.sourceLabel.toHtmlEscaped(), texts.sourceName.toHtmlEscaped()));
    });
    source->wraps();
    TapAreaView::passClicksThrough(*source);
    row->addWidget(source, 1, Qt::AlignVCenter);
    row->addSpacing(static_cast<int>(Spacing::sm));
    auto* basis = new RoleLabelView(context, DesignTokens::TypeRole::link, texts.basisLabel + QStringLiteral(" \u203A"), sourceLine);
    basis->setObjectName(QStringLiteral("basis"));
    basis->setTone(RoleLabelView::Tone::accent);
    // Inside a button a label draws in the button's text role unless told otherwise.
    basis->setForegroundRole(QPalette::WindowText);
    basis->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    TapAreaView::passClicksThrough(*basis);
    row->addWidget(basis, 0, Qt::AlignVCenter);
    connect(sourceLine, &QAbstractButton::clicked, this, &AlmanacContainerView::basisRequested);
    layout->addWidget(sourceLine);

    content->setParent(this);
    layout->addWidget(content);
    layout->addWidget(SurfaceCardView::divider(context, this));

    auto* verification = new StyledTextView(context, TextStyle::footnote, texts.verification, this);
    verification->setObjectName(QStringLiteral("verification"));
    verification->color(DynamicColor::labelSecondary());
    verification->wraps();
    // An empty note keeps its space, so the card never ends at the divider.
    verification->setMinimumHeight(1);
    layout->addSpacing(static_cast<int>(Spacing::md));
    layout->addWidget(verification);
    layout->addSpacing(static_cast<int>(Spacing::md));
}

} // namespace VeltraneUI
