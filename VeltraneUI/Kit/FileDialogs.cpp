#include "Kit/FileDialogs.h"

#include "Foundation/Language.h"
#include "Kit/QtText.h"
#include "Kit/QtTranslations.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace VeltraneUI::FileDialogs {

namespace {

// The least room the file list's name column keeps.
constexpr int leastNameWidth = 220;
// The dialog's size when its parts need no more.
constexpr int dialogWidth = 780;
constexpr int dialogHeight = 500;

// The width a list's longest row takes with its frame, and with the vertical scroll bar when the
// rows need one.
int listWidth(const QAbstractItemView& list)
{
    const int rows = list.model() ? list.model()->rowCount(list.rootIndex()) : 0;
    int width = list.sizeHintForColumn(0) + 2 * list.frameWidth() + 8;
    if (const auto* plain = qobject_cast<const QListView*>(&list))
        width += 2 * plain->spacing();
    if (rows > 0 && rows * list.sizeHintForRow(0) > list.viewport()->height())
        width += list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    return width;
}

constexpr int sizeColumn = 1;
constexpr int typeColumn = 2;
constexpr int dateColumn = 3;

// The interface language of the locale Qt formats with.
Language languageOf(const QLocale& locale)
{
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript)
        return Language::zhHans;
    return derivedLanguage(locale.name().replace(QLatin1Char('_'), QLatin1Char('-')).toStdString());
}

// A file's size in thousandfolds of a byte, its unit in the locale's language: Qt's own has the
// English "KiB" in every language and "byte" in Traditional Chinese.
QString sizeText(qint64 bytes, const QLocale& locale)
{
    constexpr int largest = 4;
    int thousands = 0;
    double value = static_cast<double>(std::max<qint64>(bytes, 0));
    for (; value >= 1000 && thousands < largest; ++thousands)
        value /= 1000;
    const QString number = thousands == 0 ? locale.toString(std::max<qint64>(bytes, 0)) : locale.toString(value, 'f', 1);
    return number + QLatin1Char(' ') + qText(QtFillInCopy::sizeUnit(thousands, languageOf(locale)));
}

// A file's date and time in the locale's short form. Qt cannot write the day period some locales ask
// for ("B", as in Taiwan's "Bh:mm") and prints the letter: the morning or afternoon mark stands in.
QString dateTimeText(const QDateTime& when, const QLocale& locale)
{
    const QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    QString written;
    bool quoted = false;
    for (qsizetype at = 0; at < format.size(); ++at) {
        const QChar letter = format.at(at);
        if (letter == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || letter != QLatin1Char('B'))
            written += letter;
        else if (at == 0 || format.at(at - 1) != QLatin1Char('B'))
            written += QStringLiteral("AP");
    }
    return locale.toString(when, written);
}

// The widest size the list may show.
QString widestSize(const QFontMetrics& metrics, const QLocale& locale)
{
    QString widest = sizeText(999, locale);
    // 999.9 of each unit from kilobytes to terabytes.
    for (qint64 bytes = 999'900; bytes < 1'000'000'000'000'000; bytes *= 1000) {
        const QString text = sizeText(bytes, locale);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// The widths of the file list's size, type and date columns: their headings and what they show. The
// type column then keeps as wide as the types it shows, which only the files found tell.
int fixedColumnsWidth(QTreeView& files, const QLocale& locale)
{
    QHeaderView* header = files.header();
    const QFontMetrics metrics(files.font());
    const int pad = 2 * files.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &files) + 12;
    const QString samples[] = {
        widestSize(metrics, locale),
        QStringLiteral("MMMMMMMM"),
        dateTimeText(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), locale),
    };
    int total = 0;
    for (int column = sizeColumn; column < header->count() && column <= dateColumn; ++column) {
        const int width = std::max(header->sectionSizeHint(column), metrics.horizontalAdvance(samples[column - 1]) + pad);
        header->setSectionResizeMode(column, column == typeColumn ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
        header->resizeSection(column, width);
        if (!header->isSectionHidden(column))
            total += width;
    }
    return total;
}

// Lays the dialog's parts out once they are made (when it is shown): the places list as wide as its
// longest place, the file list's name column taking what the other columns leave.
class FileDialogFit : public QObject {
public:
    explicit FileDialogFit(QFileDialog& dialog) : QObject(&dialog), m_dialog(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        auto* splitter = m_dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        auto* places = m_dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
        auto* files = m_dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!splitter || !places || !files)
            return;   // the desktop's own dialog
        const int placesWidth = listWidth(*places);
        const int columns = fixedColumnsWidth(*files, m_dialog.locale());
        files->header()->setStretchLastSection(false);
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        const int listFrame = 2 * files->frameWidth() + files->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, files);
        // The dialog grows when its parts need more room than its size gives them.
        const int needed = placesWidth + splitter->handleWidth() + columns + leastNameWidth + listFrame;
        const int spare = m_dialog.width() - splitter->width();
        if (needed + spare > m_dialog.width())
            m_dialog.resize(needed + spare, m_dialog.height());
        const int total = std::max(splitter->width(), needed) - splitter->handleWidth();
        splitter->setSizes({placesWidth, total - placesWidth});
    }

    QFileDialog& m_dialog;
};

// Qt's file list writes sizes and dates in the desktop's locale; these take the locale Qt formats
// with, which is the interface language's.
class LocaleFormats : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != sizeColumn && index.column() != dateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == sizeColumn)
            return files->isDir(source) ? QIdentityProxyModel::data(index, role) : sizeText(files->size(source), QLocale());
        return dateTimeText(files->lastModified(source), QLocale());
    }
};

} // namespace

QFileDialog* make(QWidget* parent, const Question& question)
{
    auto dialog = std::make_unique<QFileDialog>(parent, question.title, question.start, question.filter);
    switch (question.kind) {
    case Question::Kind::openFile:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case Question::Kind::saveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case Question::Kind::folder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!question.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(question.defaultSuffix);
    dialog->setProxyModel(new LocaleFormats(dialog.get()));
    dialog->resize(dialogWidth, dialogHeight);
    dialog->installEventFilter(new FileDialogFit(*dialog));
    return dialog.release();
}

std::optional<QString> ask(QWidget* parent, const Question& question)
{
    const std::unique_ptr<QFileDialog> dialog(make(parent, question));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

} // namespace VeltraneUI::FileDialogs
