#include "TodayViews/ProvenanceSheet.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Labels.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SheetButtonBar.h"
#include "Today/ProvenanceContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

StyledTextView* noteText(PageContext& context, TextStyle style, const std::string& text, const char* name,
                         QWidget* parent, bool secondary = false)
{
    auto* label = new StyledTextView(context, style, qText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->wraps();
    if (secondary)
        label->color(DynamicColor::labelSecondary());
    return label;
}

} // namespace

QVBoxLayout* ProvenanceSheet::scaffold(ThemedSheet& sheet, PageContext& context, const QString& title)
{
    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* heading = new StyledTextView(context, TextStyle::headline, title, content);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    auto* done = new QPushButton(qText(ProvenanceContent::doneText(context.language())), content);
    done->setObjectName(QStringLiteral("done"));
    done->setDefault(true);
    QObject::connect(done, &QPushButton::clicked, &sheet, &QDialog::accept);
    outer->addLayout(new SheetButtonBar(nullptr, heading, done, SheetButtonBar::Title::leading));

    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("body"));
    auto* column = new QVBoxLayout(body);
    const int screen = static_cast<int>(Spacing::screen);
    column->setContentsMargins(screen, screen, screen, screen);
    column->setSpacing(0);
    // The texts sit at the top with the stretch under them; an aligned layout would give each wrapped
    // text the height of its preferred width and cut its first and last lines.
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Spacing::md));
    column->addLayout(layout);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    sheet.setContent(content);
    return layout;
}

ProvenanceSheet::ProvenanceSheet(PageContext& context, DisplayItem item, QWidget* parent)
    : ThemedSheet(context, parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("provenanceSheet"));
    const ProvenanceContent content = ProvenanceContent::make(m_item, context.language());
    QVBoxLayout* layout = scaffold(*this, context, {});
    QWidget* body = layout->parentWidget();

    auto* heading = noteText(context, TextStyle::title2, content.heading, "heading", body);
    heading->weight(QFont::DemiBold);
    heading->setAccessibleDescription(QStringLiteral("heading"));
    layout->addWidget(heading);
    if (content.derivedFrom) {
        auto* block = new QWidget(body);
        block->setObjectName(QStringLiteral("derivedFrom"));
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(static_cast<int>(Spacing::xs));
        auto* title = noteText(context, TextStyle::subheadline, content.derivedFrom->heading, "derivedFromHeading", block, true);
        title->weight(QFont::DemiBold);
        column->addWidget(title);
        column->addWidget(noteText(context, TextStyle::body, content.derivedFrom->sources, "sources", block));
        column->addWidget(noteText(context, TextStyle::footnote, content.derivedFrom->note, "originNote", block, true));
        layout->addWidget(block);
    }
    if (content.provenance)
        layout->addWidget(noteText(context, TextStyle::body, *content.provenance, "provenance", body));
    if (content.editorialNote)
        layout->addWidget(noteText(context, TextStyle::caption, *content.editorialNote, "editorialNote", body, true));
    if (content.uncertainNote)
        layout->addWidget(noteText(context, TextStyle::caption, *content.uncertainNote, "uncertainNote", body, true));
}

SourceNoteSheet::SourceNoteSheet(PageContext& context, QWidget* parent) : ThemedSheet(context, parent)
{
    setObjectName(QStringLiteral("sourceNoteSheet"));
    const Labels labels{context.language()};
    QVBoxLayout* layout = ProvenanceSheet::scaffold(*this, context, qText(labels.sourcesTitle()));
    layout->addWidget(noteText(context, TextStyle::body, labels.aboutData(), "aboutData", layout->parentWidget()));
}

} // namespace VeltraneUI
