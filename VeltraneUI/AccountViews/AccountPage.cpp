/*
 * Shows the account screen as a pure view of one state object: a sign-in, registration or reset
 * form while signed out, a themed list of account, sync, device and deletion rows while signed in.
 * Data comes in through setState, which either rebuilds the widget tree or only refreshes texts,
 * hints and buttons; user actions go out through optional callbacks, and the page changes nothing
 * itself until the next state arrives. The four line edits are made once and moved between trees,
 * so text, cursor and focus survive a rebuild. The set of revealed fields decides which problems
 * are shown yet, and a flag marks focus changes the page causes itself.
 */
#include "AccountViews/AccountPage.h"

#include "Account/AccountDisplay.h"
#include "Account/AccountStrings.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemeColors.h"
#include "Kit/ThemedListView.h"
#include "Kit/VeltraneFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

using Mode = AccountFormRules::Mode;
using Notice = AccountFlow::Notice;
using Area = AccountFlow::Area;
using Action = AccountFlow::Action;

// Upper limit for the form column, not a fixed width: a narrower page gets a narrower form.
constexpr int formWidth = 520;
constexpr int iconShownFrom = 620;   // page height from which the header shows its icon
// UTF-8 text that is joined to std::string pieces and decoded as a whole, so every string it is
// added to has to be UTF-8 too.
constexpr const char* separator = " · ";

QString qt(std::string_view text)
{
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value none still yields a pixmap of the asked size, which keeps text next to it aligned with
// lines that do have a symbol.
enum class Glyph { envelope, error, check, info, none, cloud, key, eye, eyeSlash };

// The page's few symbols, drawn in `color` at `size` points.
QPixmap glyph(Glyph kind, const QColor& color, int size, qreal ratio)
{
    // The pixmap is sized in device pixels while drawing stays in points: size 20 at ratio 2 gives
    // a 40 by 40 map that the painter below still addresses as 20 by 20.
    QPixmap map(QSize(size, size) * ratio);
    map.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn or returned,
    // the empty symbol included.
    map.fill(Qt::transparent);
    if (kind == Glyph::none)
        return map;
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    // One point is left free on each side so that strokes along the edge are not cut off; size 20
    // leaves a box of 18 by 18.
    const QRectF box(1, 1, size - 2, size - 2);
    // The stroke grows with the symbol but has a floor for small ones: size 24 gives 2.0, while
    // size 12 would give 1.0 and is lifted to 1.2.
    QPen pen(color, std::max(1.2, size / 12.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    switch (kind) {
    case Glyph::envelope: {
        const QRectF body = box.adjusted(0, size * 0.18, 0, -size * 0.18);
        painter.drawRoundedRect(body, 1.5, 1.5);
        painter.drawPolyline(QPolygonF{body.topLeft(), QPointF(body.center().x(), body.center().y() + 1), body.topRight()});
        break;
    }
    case Glyph::error:
    case Glyph::check:
    case Glyph::info: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box);
        QPen mark(Qt::white, std::max(1.4, size / 9.0));
        mark.setCapStyle(Qt::RoundCap);
        painter.setPen(mark);
        const QPointF c = box.center();
        const qreal r = box.width() / 2;
        if (kind == Glyph::check) {
            painter.drawPolyline(QPolygonF{QPointF(c.x() - r * 0.45, c.y()), QPointF(c.x() - r * 0.1, c.y() + r * 0.35),
                                           QPointF(c.x() + r * 0.45, c.y() - r * 0.35)});
        } else {
            // One drawing serves both marks by mirroring it about the centre. With y growing
            // downwards, -1 puts the stroke above and the dot below, an exclamation mark; +1 puts
            // the dot on top and the stroke below, an "i".
            const qreal sign = kind == Glyph::error ? -1 : 1;
            painter.drawLine(QPointF(c.x(), c.y() - sign * r * 0.05), QPointF(c.x(), c.y() + sign * r * 0.45));
            painter.drawPoint(QPointF(c.x(), c.y() - sign * r * 0.45));
        }
        break;
    }
    case Glyph::cloud: {
        QPainterPath cloud;
        const qreal w = box.width();
        cloud.addEllipse(QRectF(box.left() + w * 0.05, box.top() + w * 0.42, w * 0.4, w * 0.36));
        cloud.addEllipse(QRectF(box.left() + w * 0.22, box.top() + w * 0.2, w * 0.5, w * 0.5));
        cloud.addEllipse(QRectF(box.left() + w * 0.52, box.top() + w * 0.36, w * 0.42, w * 0.42));
        cloud.addRect(QRectF(box.left() + w * 0.25, box.top() + w * 0.55, w * 0.5, w * 0.23));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(cloud.simplified());
        break;
    }
    case Glyph::key: {
        const qreal w = box.width();
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(box.left() + w * 0.08, box.top() + w * 0.3, w * 0.4, w * 0.4));
        painter.drawLine(QPointF(box.left() + w * 0.48, box.center().y()), QPointF(box.right() - w * 0.05, box.center().y()));
        painter.drawLine(QPointF(box.right() - w * 0.12, box.center().y()), QPointF(box.right() - w * 0.12, box.center().y() + w * 0.18));
        painter.drawLine(QPointF(box.right() - w * 0.3, box.center().y()), QPointF(box.right() - w * 0.3, box.center().y() + w * 0.14));
        break;
    }
    case Glyph::eye:
    case Glyph::eyeSlash: {
        const qreal w = box.width();
        QPainterPath eye;
        // The lids are quadratic curves, which reach only halfway to their control point. The
        // upper control point lies 0.05 w below the top and the corners at 0.5 w, so the lid peaks
        // at 0.275 w, not at the edge of the box.
        eye.moveTo(box.left(), box.center().y());
        eye.quadTo(box.center().x(), box.top() + w * 0.05, box.right(), box.center().y());
        eye.quadTo(box.center().x(), box.bottom() - w * 0.05, box.left(), box.center().y());
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(eye);
        painter.setBrush(color);
        painter.drawEllipse(box.center(), w * 0.13, w * 0.13);
        // The struck-out eye is the open eye plus one diagonal, so a change to the eye's shape
        // carries over to both states of the reveal button.
        if (kind == Glyph::eyeSlash)
            painter.drawLine(QPointF(box.left() + w * 0.12, box.top() + w * 0.12),
                             QPointF(box.right() - w * 0.12, box.bottom() - w * 0.12));
        break;
    }
    case Glyph::none: break;
    }
    return map;
}

Glyph noticeGlyph(const Notice* notice)
{
    // No notice gives the blank symbol, so callers can pass the result of a lookup without testing
    // it first.
    if (notice == nullptr)
        return Glyph::none;
    switch (notice->which) {
    case Notice::Case::codeSent:
    case Notice::Case::codeRequired: return Glyph::envelope;
    case Notice::Case::refreshFailed:
    case Notice::Case::failure: return Glyph::error;
    case Notice::Case::sessionEnded: return Glyph::info;
    // A case without a branch of its own gets the check mark, so a new notice that is no success
    // needs a branch above.
    default: return Glyph::check;
    }
}

void tint(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    // The widget's own palette is copied and one role replaced, so its other colours stay as they
    // were.
    QPalette colours = widget.palette();
    colours.setColor(role, color);
    // Text follows WindowText, so a widget gets the same colour whichever of the two roles it
    // paints with.
    if (role == QPalette::WindowText)
        colours.setColor(QPalette::Text, color);
    widget.setPalette(colours);
}

} // namespace

AccountPage::AccountPage(PageContext& context, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_context(context), m_callbacks(std::move(callbacks)), m_scroll(new QScrollArea(this)),
      m_email(new QLineEdit(this)), m_password(new QLineEdit(this)), m_code(new QLineEdit(this)),
      m_deleteCode(new QLineEdit(this))
{
    // The constructor sets up only what outlives rebuilds: the title, the scroll area and the four
    // inputs with their connections. Rows, buttons and hints are made in rebuild.
    setObjectName(QStringLiteral("accountPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setObjectName(QStringLiteral("accountScroll"));
    // The content follows the viewport's width, so long texts wrap; with the horizontal bar off
    // there would be no other way to reach what runs past the edge.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's title above both the sign-in form and the signed-in list.
    m_title = new RoleLabelView(context, DesignTokens::TypeRole::screenTitle, {}, this);
    // The title starts empty; rebuild fills it in, so that a change of language reaches it as
    // well.
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setWordWrap(true);
    const int titleMargin = static_cast<int>(Spacing::screen);
    m_title->setContentsMargins(titleMargin, static_cast<int>(Spacing::sm), titleMargin, 0);
    layout->addWidget(m_title);
    // The scroll area stays in this layout for good. While signed in it is hidden and the list
    // that rebuild appends takes up its room.
    layout->addWidget(m_scroll);

    m_email->setObjectName(QStringLiteral("account.email"));
    m_email->setPlaceholderText(QStringLiteral("name@example.com"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_password->setObjectName(QStringLiteral("account.password"));
    m_password->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase |
                                    Qt::ImhHiddenText);
    for (QLineEdit* code : {m_code, m_deleteCode}) {
        code->setPlaceholderText(QStringLiteral("123456"));
        code->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        code->setMaxLength(64);   // pasted text with spaces and dashes is cut to its digits
    }
    m_code->setObjectName(QStringLiteral("account.code"));
    m_deleteCode->setObjectName(QStringLiteral("account.deleteCode"));
    // Inputs start hidden and are shown by the build step that places them in a row. The filter
    // lets eventFilter see when one of them loses focus.
    for (QLineEdit* field : {m_email, m_password, m_code, m_deleteCode}) {
        field->hide();
        field->installEventFilter(this);
    }

    // textEdited reports the user's typing and pasting but not setText. That is what lets
    // refreshInputs write the state into the fields without sending it back out through these
    // callbacks.
    connect(m_email, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString clean = text;
        if (clean.contains(QLatin1Char('\n'))) {
            clean.remove(QLatin1Char('\n'));
            m_email->setText(clean);
        }
        if (m_callbacks.emailEdited)
            m_callbacks.emailEdited(clean.toStdString());
    });
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing a first character reveals the password's hints. Emptying the field again does not
        // take the reveal back.
        if (!text.isEmpty())
            m_revealed.insert(Field::password);
        if (m_callbacks.passwordEdited)
            m_callbacks.passwordEdited(text.toStdString());
    });
    // Shared by both code fields: the text is reduced to its digits, written back only if that
    // changed it, and the digits are reported rather than the raw text. A pasted "123-456" thus
    // shows and reports "123456". Skipping the write for clean text keeps the cursor where the
    // user is editing.
    const auto codeEdited = [this](QLineEdit* field, Field which, const std::function<void(const std::string&)>& report) {
        const std::string digits = AccountFormRules::codeDigits(field->text().toStdString());
        if (QString::fromStdString(digits) != field->text())
            field->setText(QString::fromStdString(digits));
        if (which == Field::code && !digits.empty())
            m_revealed.insert(Field::code);
        if (report)
            report(digits);
    };
    connect(m_code, &QLineEdit::textEdited, this,
            [this, codeEdited] { codeEdited(m_code, Field::code, m_callbacks.codeEdited); });
    // The deletion code has no entry in Field. Passing email here merely keeps the reveal branch
    // for the sign-in code from running; refreshInputs decides on this field's hint by other
    // means.
    connect(m_deleteCode, &QLineEdit::textEdited, this,
            [this, codeEdited] { codeEdited(m_deleteCode, Field::email, m_callbacks.deleteCodeEdited); });
    // Return walks through the sign-in form. The deletion code has no such connection, so deleting
    // is requested through its button.
    connect(m_email, &QLineEdit::returnPressed, this, [this] { advance(Field::email); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { advance(Field::password); });
    connect(m_code, &QLineEdit::returnPressed, this, [this] { advance(Field::code); });

    // Registers rebuild with the context. Language, palette, theme and type size are read afresh
    // during a build, so one rebuild brings the whole page up to date with them.
    context.follow(this, [this] { rebuild(); });
}

AccountPage::~AccountPage()
{
    // The inputs are children of the page and are destroyed by the base class after this body, so
    // they still exist here. Both copies of the secrets are emptied: the one in the widgets and
    // the one in the page's state.
    for (QLineEdit* secret : {m_password, m_code, m_deleteCode})
        secret->clear();
    m_state.flow.clearFormInput();
    m_state.flow.deleteCode.clear();
}

QLineEdit* AccountPage::field(Field which) const
{
    // Covers the three sign-in fields; the deletion code is reached through its own member, since
    // it takes part in neither the reveal set nor the Return order.
    switch (which) {
    case Field::email: return m_email;
    case Field::password: return m_password;
    case Field::code: return m_code;
    }
    return m_email;
}

void AccountPage::call(const std::function<void()>& callback) const
{
    // Callbacks may be left unset, and calling an empty std::function throws. Callbacks that take
    // an argument make the same test where they are used.
    if (callback)
        callback();
}

bool AccountPage::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field lets its problem show.
    if (event->type() == QEvent::FocusOut) {
        // Focus losses during a rebuild come from hiding and moving the fields, not from the user,
        // so m_updating keeps them from revealing anything. The deletion code matches none of the
        // three and passes through untouched.
        for (Field which : {Field::email, Field::password, Field::code})
            if (watched == field(which) && !m_updating) {
                m_revealed.insert(which);
                // Showing a hint changes the layout, so the refresh waits until the focus change
                // has been handled. The reveal itself is recorded at once, and a refresh that
                // happens sooner already uses it.
                QTimer::singleShot(0, this, [self = QPointer<AccountPage>(this)] {
                    if (self)
                        self->refreshInputs();
                });
            }
    }
    // The event is only observed; handing it on lets the field handle its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void AccountPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Only shows caused by the program count as the page appearing.
    if (!event->spontaneous())
        emit appeared();
}

void AccountPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The header's icon shows only on a page tall enough for it.
    const bool tall = height() >= iconShownFrom;
    // Rebuilds only when the threshold is crossed since the form was last built: 619 to 620 does,
    // 620 to 900 does not. Without the comparison with m_builtTall, each step of a window drag
    // would rebuild the form. The signed-in list has no header icon, so it is left alone.
    if (!m_state.signedIn && tall != m_builtTall)
        rebuild();
}

void AccountPage::setState(const AccountPageState& state, bool inputOnly)
{
    // The old mode is taken before the state is overwritten, because the comparison below would
    // otherwise always find them equal.
    const Mode before = m_state.flow.mode;
    m_state = state;
    if (state.flow.mode != before) {
        // A new mode starts with only the address's hint state.
        const bool email = m_revealed.contains(Field::email);
        m_revealed.clear();
        if (email)
            m_revealed.insert(Field::email);
    }
    // An input-only update suits changes to typed texts, hints and the enabling of the main
    // buttons. Anything that adds, removes or relabels rows, such as a notice, a mode, a running
    // action or a visible code field, needs the full rebuild, because those are read only while
    // building.
    if (inputOnly)
        refreshInputs();
    else
        rebuild();
}

void AccountPage::codeArrived(bool reset)
{
    // A freshly sent code has not been typed yet, so its field should not complain already; in a
    // reset the same goes for the new password. The rows themselves come from setState, which has
    // to have built them before this has any effect on them.
    m_revealed.erase(Field::code);
    if (reset)
        m_revealed.erase(Field::password);
    refreshInputs();
    scrollToActions();
}

void AccountPage::sessionEnded()
{
    // The form starts over without complaints: each field shows its problems again only once it is
    // used, left or submitted.
    m_revealed.clear();
    refreshInputs();
}

void AccountPage::scrollToActions()
{
    // The delay gives newly added rows time to be laid out, since before that the position to
    // scroll to would be the old one. m_actions is read when the timer fires, as a rebuild in
    // between replaces it, or leaves it null once signed in.
    QTimer::singleShot(150, this, [self = QPointer<AccountPage>(this)] {
        if (self && self->m_actions)
            self->m_scroll->ensureWidgetVisible(self->m_actions, 0, 0);
    });
}

void AccountPage::advance(Field from)
{
    // Return moves to the next visible field and submits from the last one. With a code showing it
    // goes email, password, code, submit; without one it submits from the password.
    const AccountFlow& flow = m_state.flow;
    switch (from) {
    case Field::email:
        // While a reset still has its code to send, the address is all this step asks for, so
        // Return sends instead of moving on.
        if (flow.mode == Mode::reset && flow.showsSendCode())
            act();
        else
            m_password->setFocus();
        return;
    case Field::password:
        if (flow.codeVisible())
            m_code->setFocus();
        else
            act();
        return;
    case Field::code: act(); return;
    }
}

void AccountPage::act()
{
    // Return gets here even when the primary button is disabled, so the form is checked again
    // rather than relying on the button's state.
    const auto problem = AccountFormHints::currentProblem(m_state.flow);
    if (!problem) {
        // Focus is dropped before the callback: a rebuild it triggers would otherwise find the
        // field focused and give the focus back. A widget outside the page keeps its focus.
        if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
            focused->clearFocus();
        call(m_callbacks.primary);
        return;
    }
    // A failed attempt reveals all three fields at once, so that every open problem shows, and the
    // cursor goes to the field the first reported problem belongs to.
    m_revealed = {Field::email, Field::password, Field::code};
    field(AccountFormHints::fieldOf(*problem))->setFocus();
    refreshInputs();
}

void AccountPage::ask(const QString& title, const QString& body, const QString& confirm, bool destructive,
                      std::function<void()> confirmed)
{
    // The question is asked without blocking: this returns as soon as the box is open, and the
    // answer arrives later through `confirmed`, which runs only for the confirming button.
    const AccountStrings strings(m_context.language());
    auto* box = new QMessageBox(QMessageBox::Question, title, body, QMessageBox::NoButton, this);
    box->setObjectName(destructive ? QStringLiteral("wipeQuestion") : QStringLiteral("consentQuestion"));
    box->setWindowModality(Qt::WindowModal);
    // Nobody waits for the box or deletes it by hand, so it removes itself once closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* yes = box->addButton(confirm, destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(qt(strings.cancel()), QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("confirm"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // Return never confirms a destructive or consenting answer; Escape is Cancel.
    yes->setAutoDefault(false);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // finished is sent however the box closes, Cancel and Escape included, so the clicked button
    // has to be compared. The box still exists at this point because its deletion is deferred past
    // the signal.
    connect(box, &QMessageBox::finished, this, [box, yes, confirmed = std::move(confirmed)] {
        if (box->clickedButton() == yes && confirmed)
            confirmed();
    });
    m_question = box;
    // open() starts no nested event loop, unlike exec(). The page can therefore receive states and
    // rebuild while the question is up; the box is a child of the page itself and not of the tree
    // being replaced.
    box->open();
}

void AccountPage::rebuild()
{
    // The order matters here: rescue the inputs, forget pointers into the old tree, take the old
    // tree out, build the new one, fill it from the state, then restore focus. The flag is up
    // throughout the build so that focus losses on the way are not taken for the user leaving a
    // field.
    m_updating = true;
    QWidget* focused = QApplication::focusWidget();
    // The inputs are moved back to the page before the old tree goes, since Qt deletes children
    // with their parent and these four pointers have to stay valid. Hidden here, each stays hidden
    // unless the new build shows it.
    for (QLineEdit* persistent : {m_email, m_password, m_code, m_deleteCode}) {
        persistent->hide();
        persistent->setParent(this);
    }
    // These point into the tree about to be deleted. refreshInputs treats null and an empty map as
    // "not on this page", so what the new build does not create is simply skipped.
    m_hints.clear();
    m_primary = m_resend = m_confirmDelete = nullptr;
    m_deleteHint = nullptr;
    m_actions = nullptr;
    if (m_list) {
        // The scroll position is carried from the old list to the new one, so a sync or a device
        // sign-out does not throw the reader back to the top.
        const int scrolled = m_list->verticalScrollBar()->value();
        layout()->removeWidget(m_list);
        // Its button may be the one being pressed: it goes on the next turn, out of the page now.
        m_list->hide();
        m_list->setParent(nullptr);
        m_list->deleteLater();
        m_list = nullptr;
        m_listScrolled = scrolled;
    }
    // takeWidget hands the old form to the caller, who has to delete it. The deletion is deferred
    // because the rebuild may have been started by a click on one of the form's own buttons, whose
    // handler is still running.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    // A copy of the context's palette, with the window colour replaced only if the theme defines a
    // grouped background.
    QPalette palette = m_context.palette();
    if (const auto grouped = m_context.theme().groupedBackground())
        palette.setColor(QPalette::Window, m_context.color(*grouped));
    setPalette(palette);
    m_title->setText(qText(AccountStrings(m_context.language()).title()));

    if (m_state.signedIn) {
        m_scroll->hide();
        m_list = new ThemedListView(m_context, this);
        m_list->setObjectName(QStringLiteral("signedInList"));
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout()->addWidget(m_list);
        buildSignedIn(*m_list);
        m_list->verticalScrollBar()->setValue(m_listScrolled);
    } else {
        // Signing out forgets the list's position, so the next signed-in list starts at the top.
        m_listScrolled = 0;
        m_scroll->show();
        m_content = new QWidget;
        m_content->setObjectName(QStringLiteral("accountContent"));
        m_content->setAutoFillBackground(true);
        m_scroll->setPalette(palette);
        m_scroll->viewport()->setPalette(palette);
        m_content->setPalette(palette);
        auto* outer = new QHBoxLayout(m_content);
        const int margin = static_cast<int>(Spacing::screen);
        outer->setContentsMargins(margin, 8, margin, margin);
        auto* column = new QVBoxLayout;
        column->setSpacing(static_cast<int>(Spacing::md));
        auto* holder = new QWidget;
        holder->setObjectName(QStringLiteral("formColumn"));
        holder->setMaximumWidth(formWidth);
        holder->setLayout(column);
        // The high stretch lets the form take nearly all of a narrow page, while its maximum width
        // sends the surplus to the sides on a wide one. Leaving spacing aside, 408 points split
        // into 4, 400 and 4, and 1020 points into 250, 520 and 250.
        outer->addStretch(1);
        outer->addWidget(holder, 100);
        outer->addStretch(1);
        buildSignedOut(*column);
        // Spare height collects below the last row instead of being spread between the rows.
        column->addStretch(1);
        m_scroll->setWidget(m_content);
    }
    m_updating = false;
    // The build leaves hints, input texts and the enabling of the main buttons unset; this call
    // fills them in, so a new tree is complete only after it.
    refreshInputs();
    // Focus returns only to one of the lasting inputs, and only if the new tree shows it. The
    // pointer is compared before it is used, because other widgets that had the focus belong to
    // the discarded tree. isVisibleTo also holds when the page itself is not on screen yet.
    if (focused && (focused == m_email || focused == m_password || focused == m_code || focused == m_deleteCode) &&
        focused->isVisibleTo(this))
        focused->setFocus();
}

void AccountPage::refreshInputs()
{
    const AccountStrings strings(m_context.language());
    const AccountFlow& flow = m_state.flow;
    m_updating = true;
    // Equal text is not written again, because setText moves the cursor to the end. When a typed
    // character comes back as a new state, someone editing in the middle of an address keeps their
    // place.
    const auto sync = [](QLineEdit* field, const std::string& text) {
        if (field->text().toStdString() != text)
            field->setText(QString::fromStdString(text));
    };
    sync(m_email, flow.email);
    sync(m_password, flow.password);
    sync(m_code, flow.code);
    sync(m_deleteCode, flow.deleteCode);
    // The echo mode is set here, but the eye button's icon and name are chosen while building, so
    // toggling the password's visibility needs a rebuild for both to agree.
    m_password->setEchoMode(flow.showPassword ? QLineEdit::Normal : QLineEdit::Password);
    m_updating = false;

    // Only fields with a row in the current form are in m_hints. Several problems are stacked one
    // per line, and a label without text is hidden so that it takes up no height.
    for (const auto& [which, label] : m_hints) {
        const auto lines = AccountFormHints::hints(flow, which, m_revealed, m_context.language());
        QStringList texts;
        for (const std::string& line : lines)
            texts << QString::fromStdString(line);
        label->setText(texts.join(QLatin1Char('\n')));
        label->setVisible(!texts.isEmpty());
    }
    if (m_primary) {
        // The same test picks the button's title in buildSignedOut, so the requirement checked
        // here belongs to the action the button offers: sending the code needs less than
        // submitting the form.
        const auto problem = flow.showsSendCode() ? flow.sendCodeMissing() : flow.submitMissing();
        m_primary->setEnabled(!problem && !flow.busy());
        // A disabled button has to say why: the missing item goes to assistive tools and to the
        // tooltip, and both are emptied once nothing is missing, even if a running action still
        // keeps the button disabled.
        m_primary->setAccessibleDescription(problem ? QString::fromStdString(strings.missing(*problem)) : QString());
        m_primary->setToolTip(m_primary->accessibleDescription());
    }
    if (m_resend) {
        // Sending again depends on what sending a code needs, not on the whole form, so a code not
        // yet typed does not block it.
        const auto problem = flow.sendCodeMissing();
        m_resend->setEnabled(!problem && !flow.busy());
        m_resend->setAccessibleDescription(problem ? QString::fromStdString(strings.missing(*problem)) : QString());
    }
    if (m_confirmDelete) {
        const auto problem = flow.deleteMissing();
        m_confirmDelete->setEnabled(!problem && !flow.busy());
        m_confirmDelete->setAccessibleDescription(problem ? QString::fromStdString(strings.missing(*problem)) : QString());
        if (m_deleteHint) {
            // The visible hint waits until something has been typed. With an empty code the button
            // is disabled and its description gives the reason, but no complaint is shown.
            const bool shown = problem && !flow.busy() && !flow.deleteCode.empty();
            m_deleteHint->setText(shown ? QString::fromStdString(strings.missing(*problem)) : QString());
            m_deleteHint->setVisible(shown);
        }
    }
}

} // namespace VeltraneUI

namespace VeltraneUI {

namespace {

QFont styleFont(PageContext& context, TextStyle style, QFont::Weight weight = QFont::Normal)
{
    QFont font = textStyleFont(style, FontDesign::standard, context.typeSize(), context.language());
    // Normal here means "keep the style's own weight", so a style that is heavier by itself cannot
    // be made lighter through this argument.
    if (weight != QFont::Normal)
        font.setWeight(weight);
    return font;
}

QLabel* textLabel(PageContext& context, const QString& text, TextStyle style, bool secondary = false,
                  QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text);
    // Texts include device names, addresses and log entries, and as plain text a name such as
    // "<b>x</b>" appears literally instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(styleFont(context, style, weight));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The secondary colour is set through the palette rather than a style sheet, and is taken from
    // the context again at each rebuild.
    if (secondary)
        tint(*label, QPalette::WindowText, context.color(DynamicColor::labelSecondary()));
    return label;
}

QLabel* symbolLabel(PageContext& context, Glyph kind, const QColor& color, int size)
{
    auto* label = new QLabel;
    // The pixmap is drawn for the screen's pixel ratio, while the fixed size below stays in
    // points, so the symbol is sharp without growing.
    label->setPixmap(glyph(kind, color, size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// A notice: its symbol, then its text, with room below for more (the refresh's "Try again").
QWidget* noticeLine(PageContext& context, const Notice* notice, QWidget* below = nullptr)
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("notice"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    // Errors take the error colour for the symbol alone; the text keeps the normal colour. Without
    // a notice the colour does not matter, as the symbol is blank.
    const QColor colour = notice && notice->isError() ? context.color(DynamicColor::errorText())
                                                      : context.palette().color(QPalette::WindowText);
    // The symbol is as high as one line of the notice's text, so with both aligned to the top it
    // sits beside the first line even when the text wraps.
    const int size = QFontMetrics(styleFont(context, TextStyle::footnote)).height();
    row->addWidget(symbolLabel(context, noticeGlyph(notice), colour, size), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    if (notice) {
        auto* text = textLabel(context, QString::fromStdString(AccountStrings(context.language()).notice(*notice)),
                               TextStyle::footnote);
        text->setObjectName(QStringLiteral("noticeText"));
        texts->addWidget(text);
    }
    if (below)
        texts->addWidget(below, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    return line;
}

QWidget* errorLine(PageContext& context, const QString& text)
{
    // Looks like an error notice but takes a finished text, for failures that are no AccountFlow
    // notice: a failed sync and denied calendar access.
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("errorLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const int size = QFontMetrics(styleFont(context, TextStyle::footnote)).height();
    row->addWidget(symbolLabel(context, Glyph::error, context.color(DynamicColor::errorText()), size), 0, Qt::AlignTop);
    row->addWidget(textLabel(context, text, TextStyle::footnote), 1);
    return line;
}

// Selects a button's font and colours and, for prominent, where its busy bar goes. It has no
// influence on what a click does.
enum class Kind { prominent, borderless, plain, destructive };

QPushButton* button(PageContext& context, const QString& title, Kind kind, const QString& name, bool running = false)
{
    auto* button = new QPushButton(title);
    button->setObjectName(name);
    // Inside a dialog an auto-default button would react to Return, which in this form has its own
    // path through the fields.
    button->setAutoDefault(false);
    const QColor accent = context.color(context.theme().accent());
    switch (kind) {
    case Kind::prominent: {
        button->setFont(styleFont(context, TextStyle::body, QFont::DemiBold));
        const QColor onAccent = context.color(context.theme().onAccent());
        // A style sheet takes over the button's painting, so the palette's disabled look no longer
        // applies and the disabled rule is appended to it. HexArgb keeps the alpha of a
        // translucent accent. Both colours go into one arg() call, so inserted text is not
        // searched for markers again.
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 10px 16px; }")
                .arg(accent.name(QColor::HexArgb), onAccent.name(QColor::HexArgb))
            + ThemeColors::disabledButtonRule(context.palette()));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        break;
    }
    case Kind::borderless:
        button->setFlat(true);
        button->setFont(styleFont(context, TextStyle::callout, QFont::Medium));
        tint(*button, QPalette::ButtonText, accent);
        break;
    case Kind::destructive:
        tint(*button, QPalette::ButtonText, context.color(DynamicColor::errorText()));
        break;
    case Kind::plain:
        tint(*button, QPalette::ButtonText, accent);
        break;
    }
    // The busy bar does not disable the button; enabling is left to the caller or to
    // refreshInputs.
    if (running) {
        // The running action's own button: a busy bar over its title.
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(12, 0, 12, 0);
        auto* busy = new QProgressBar;
        busy->setObjectName(QStringLiteral("spinner"));
        // An empty range makes the bar move continuously, since there is no progress to measure.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(44, 6);
        if (kind == Kind::prominent) {
            // The prominent button loses its title to the bar, so its height is pinned to one text
            // line plus the 10-pixel padding above and below: a 18-pixel line gives 38. Otherwise
            // the button would shrink when the action starts.
            button->setText(QString());
            button->setMinimumHeight(QFontMetrics(button->font()).height() + 20);
            layout->addWidget(busy, 0, Qt::AlignCenter);
        } else {
            // Other kinds keep their title and carry the bar at the right end.
            layout->addStretch(1);
            layout->addWidget(busy, 0, Qt::AlignVCenter);
        }
    }
    return button;
}

// A labelled group of rows on the row background, as the page's lists draw them.
QFrame* group(QWidget* parent = nullptr)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("group"));
    // Base is the colour behind rows; a frame does not paint its background role unless automatic
    // filling is on.
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(10);
    return frame;
}

} // namespace

void AccountPage::buildSignedOut(QVBoxLayout& column)
{
    PageContext& context = m_context;
    const AccountStrings strings(context.language());
    const AccountFlow& flow = m_state.flow;
    const bool reset = flow.mode == Mode::reset;
    // Once the code row is there, the header gives up its icon and subtitle and uses a smaller
    // heading, leaving more of the page to the fields.
    const bool compact = flow.codeVisible();
    const QColor accent = context.color(context.theme().accent());

    // Header.
    auto* header = new QVBoxLayout;
    header->setSpacing(8);
    // Recorded even when the compact header shows no icon, because resizeEvent compares against
    // the height class of the last build.
    m_builtTall = height() >= iconShownFrom;
    if (!compact && m_builtTall) {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("headerIcon"));
        const int size = 52;
        QPixmap circle(QSize(size, size) * devicePixelRatioF());
        circle.setDevicePixelRatio(devicePixelRatioF());
        circle.fill(Qt::transparent);
        {
            // The painter lives in a block of its own so that it has finished with the pixmap
            // before the label receives it.
            QPainter painter(&circle);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            QColor faint = accent;
            faint.setAlphaF(0.12);
            painter.setBrush(faint);
            painter.drawEllipse(QRectF(0, 0, size, size));
            // Centres the 26-point symbol in the 52-point disc: (52 - 26) / 2 = 13.
            painter.drawPixmap(QPointF(13, 13), glyph(reset ? Glyph::key : Glyph::cloud, accent, 26, devicePixelRatioF()));
        }
        icon->setPixmap(circle);
        icon->setFixedSize(size, size);
        header->addWidget(icon, 0, Qt::AlignHCenter);
    }
    auto* title = textLabel(context, qt(reset ? strings.resetHeading() : strings.heading()),
                            compact ? TextStyle::title3 : TextStyle::title2, false, QFont::Bold);
    title->setObjectName(QStringLiteral("heading"));
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title);
    if (!compact) {
        auto* subtitle = textLabel(context, qt(reset ? strings.resetHeadingValue() : strings.headingValue()),
                                   TextStyle::subheadline, true);
        subtitle->setObjectName(QStringLiteral("subtitle"));
        subtitle->setAlignment(Qt::AlignCenter);
        header->addWidget(subtitle);
    }
    column.addLayout(header);

    // Mode control: two segments.
    if (!reset) {
        // A reset has no segment of its own; it is entered from the password row and left through
        // the back button below.
        auto* segments = new QWidget;
        segments->setObjectName(QStringLiteral("modeControl"));
        segments->setAccessibleName(qt(strings.modePicker()));
        auto* row = new QHBoxLayout(segments);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const auto& [mode, text, name] : {std::tuple{Mode::login, strings.modeLogin(), "mode.login"},
                                               std::tuple{Mode::registration, strings.modeRegister(), "mode.register"}}) {
            auto* segment = new QPushButton(qt(text));
            segment->setObjectName(QString::fromLatin1(name));
            segment->setCheckable(true);
            // The checked state tells assistive tools which mode is active, while the visible
            // choice comes from the colours below. A click flips the check by itself, and the
            // rebuild that follows a new mode sets it from the state again.
            segment->setChecked(flow.mode == mode);
            segment->setAutoDefault(false);
            segment->setEnabled(!flow.busy());
            segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            segment->setFont(styleFont(context, TextStyle::body));
            const bool chosen = flow.mode == mode;
            const QColor onAccent = context.color(context.theme().onAccent());
            const QColor base = context.palette().color(QPalette::Base);
            const QColor text2 = context.palette().color(QPalette::Text);
            // Marker %4 rounds only the outer corners: "left" for the first segment and "right"
            // for the second, so that the two meet in a straight edge.
            segment->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; padding: 6px 10px;"
                                                  " border-top-%4-radius: 7px; border-bottom-%4-radius: 7px; }")
                                       .arg(chosen ? accent.name() : base.name(), chosen ? onAccent.name() : text2.name(),
                                            accent.name(), mode == Mode::login ? QStringLiteral("left") : QStringLiteral("right")));
            connect(segment, &QPushButton::clicked, this, [this, mode] {
                if (m_callbacks.selectMode)
                    m_callbacks.selectMode(mode);
            });
            row->addWidget(segment);
        }
        column.addWidget(segments);
    }

    // Fields.
    QFrame* fields = group();
    fields->setObjectName(QStringLiteral("formFields"));
    // The cast relies on group() installing a QVBoxLayout.
    auto* fieldsLayout = static_cast<QVBoxLayout*>(fields->layout());
    // Stacks label, input and hint, and registers the hint under its field so that refreshInputs
    // can fill it. A trailing widget shares the hint's line, which keeps that line in place even
    // while the hint is hidden.
    const auto addRow = [&](Field which, const QString& label, QWidget* input, QWidget* trailing) {
        auto* row = new QVBoxLayout;
        row->setSpacing(6);
        row->addWidget(textLabel(context, label, TextStyle::footnote, true, QFont::Medium));
        row->addWidget(input);
        auto* hint = textLabel(context, QString(), TextStyle::footnote, true);
        hint->setObjectName(QStringLiteral("hint.%1").arg(static_cast<int>(which)));
        m_hints[which] = hint;
        if (trailing) {
            auto* under = new QHBoxLayout;
            under->addWidget(hint, 1, Qt::AlignTop);
            under->addWidget(trailing, 0, Qt::AlignTop | Qt::AlignRight);
            row->addLayout(under);
        } else {
            row->addWidget(hint);
        }
        fieldsLayout->addLayout(row);
    };
    m_email->setAccessibleName(qt(strings.email()));
    // rebuild hid all four inputs, so each branch shows the ones it places; the others stay hidden
    // on the page with their text intact.
    m_email->show();
    addRow(Field::email, qt(strings.email()), m_email, nullptr);
    if (flow.showsPassword()) {
        const QString label = qt(reset ? strings.newPassword() : strings.password());
        m_password->setAccessibleName(label);
        m_password->setPlaceholderText(qt(flow.mode == Mode::login          ? strings.passwordPrompt()
                                          : flow.mode == Mode::registration ? strings.createPasswordPrompt()
                                                                            : strings.newPasswordPrompt()));
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(8);
        m_password->show();
        lineLayout->addWidget(m_password, 1);
        auto* eye = new QPushButton;
        eye->setObjectName(QStringLiteral("account.reveal"));
        eye->setFlat(true);
        eye->setAutoDefault(false);
        // Reachable by Tab, but a mouse click does not take the focus, so clicking the eye leaves
        // the cursor in the password.
        eye->setFocusPolicy(Qt::TabFocus);
        eye->setAccessibleName(qt(flow.showPassword ? strings.hidePassword() : strings.showPassword()));
        eye->setToolTip(eye->accessibleName());
        eye->setIcon(QIcon(glyph(flow.showPassword ? Glyph::eyeSlash : Glyph::eye,
                                 context.color(DynamicColor::labelSecondary()), 20, devicePixelRatioF())));
        eye->setFixedSize(28, 28);
        connect(eye, &QPushButton::clicked, this, [this] {
            // Read before the callback, which may rebuild the page and move the focus. The value
            // sent is the wanted visibility, the opposite of the current one, and the focus is
            // given back on the next turn, after any rebuild.
            const bool hadFocus = m_password->hasFocus();
            if (m_callbacks.showPassword)
                m_callbacks.showPassword(!m_state.flow.showPassword);
            if (hadFocus)
                QTimer::singleShot(0, this, [self = QPointer<AccountPage>(this)] {
                    if (self)
                        self->m_password->setFocus();
                });
        });
        lineLayout->addWidget(eye);
        // Stays null outside the login mode, and the hint then gets the whole width of the row.
        QPushButton* forgot = nullptr;
        if (flow.mode == Mode::login) {
            forgot = button(context, qt(strings.forgotPassword()), Kind::borderless, QStringLiteral("account.forgotPassword"));
            forgot->setFont(styleFont(context, TextStyle::footnote, QFont::Medium));
            forgot->setEnabled(!flow.busy());
            connect(forgot, &QPushButton::clicked, this, [this] {
                // As in act(), the focus is dropped first so that the rebuild for the new mode
                // does not put the cursor back into a field of the old one.
                if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
                    focused->clearFocus();
                if (m_callbacks.selectMode)
                    m_callbacks.selectMode(Mode::reset);
            });
        }
        addRow(Field::password, label, line, forgot);
    }
    if (flow.codeVisible()) {
        m_code->setAccessibleName(qt(strings.code()));
        m_code->show();
        addRow(Field::code, qt(strings.code()), m_code, nullptr);
    }
    if (const Notice* notice = flow.notice(Area::form))
        fieldsLayout->addWidget(noticeLine(context, notice));
    column.addWidget(fields);

    // Actions.
    m_actions = new QWidget;
    m_actions->setObjectName(QStringLiteral("actions"));
    auto* actions = new QVBoxLayout(m_actions);
    actions->setContentsMargins(0, 4, 0, 4);
    actions->setSpacing(14);
    const bool sendCode = flow.showsSendCode();
    // One button plays both parts. Its action also supplies the object name and decides whether
    // the busy bar shows, so the name changes along with the step.
    const Action primaryAction = Action::of(sendCode ? Action::Case::sendCode : Action::Case::submit);
    const QString primaryTitle = qt(sendCode                              ? strings.sendCode()
                                    : flow.mode == Mode::login            ? strings.signIn()
                                    : flow.mode == Mode::registration     ? strings.createAccount()
                                                                          : strings.setPassword());
    m_primary = button(context, primaryTitle, Kind::prominent, QStringLiteral("account.") + qt(primaryAction.name()),
                       flow.running == primaryAction);
    // A click calls the callback directly, since the button is enabled only when nothing is
    // missing; Return has to go through act() to check that first.
    connect(m_primary, &QPushButton::clicked, this, [this] { call(m_callbacks.primary); });
    actions->addWidget(m_primary);
    if (flow.codeVisible() || reset) {
        auto* more = new QVBoxLayout;
        more->setSpacing(10);
        if (flow.codeVisible()) {
            // Whether it can be pressed is left to refreshInputs, because that depends on the
            // typed address.
            m_resend = button(context, qt(strings.resendCode()), Kind::borderless, QStringLiteral("account.resendCode"),
                              flow.running == Action::of(Action::Case::resendCode));
            connect(m_resend, &QPushButton::clicked, this, [this] { call(m_callbacks.resendCode); });
            more->addWidget(m_resend, 0, Qt::AlignHCenter);
        }
        if (reset) {
            auto* back = button(context, qt(strings.backToSignIn()), Kind::borderless, QStringLiteral("account.backToSignIn"));
            // Depends on the busy state alone and is set only here, so a state in which an action
            // starts or ends has to come with a rebuild.
            back->setEnabled(!flow.busy());
            connect(back, &QPushButton::clicked, this, [this] {
                if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
                    focused->clearFocus();
                if (m_callbacks.selectMode)
                    m_callbacks.selectMode(Mode::login);
            });
            more->addWidget(back, 0, Qt::AlignHCenter);
        }
        actions->addLayout(more);
    }
    column.addWidget(m_actions);

    if (!reset) {
        auto* footer = textLabel(context, qt(strings.signedOutNote()), TextStyle::footnote, true);
        footer->setObjectName(QStringLiteral("signedOutNote"));
        column.addWidget(footer);
    }
}

void AccountPage::buildSignedIn(ThemedListView& listView)
{
    PageContext& context = m_context;
    const Language language = context.language();
    const AccountStrings strings(language);
    const AccountFlow& flow = m_state.flow;
    const auto& account = m_state.account;
    ThemedListView* list = &listView;
    // A dimmed label on the left and a selectable value on the right that takes the remaining
    // width. Each value label has the same object name, so it is found through the name of its
    // row.
    const auto valueRow = [&](const QString& label, const QString& value, const QString& name) {
        auto* row = new QWidget;
        row->setObjectName(name);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(textLabel(context, label, TextStyle::body, true), 0, Qt::AlignTop);
        auto* shown = textLabel(context, value, TextStyle::body);
        shown->setObjectName(QStringLiteral("value"));
        shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(shown, 1);
        list->addRow(row);
    };
    const auto shownDate = [&](const std::string& text) { return AccountDisplay::shownDate(text, language); };
    const Notice* accountNotice = flow.notice(Area::account);
    // Adds nothing without a notice. Only a failed refresh carries a retry, which is disabled
    // while one is running so that a second cannot be started from here.
    const auto accountNoticeRow = [&] {
        if (!accountNotice)
            return;
        QPushButton* retry = nullptr;
        if (accountNotice->which == Notice::Case::refreshFailed) {
            retry = button(context, qt(strings.retry()), Kind::borderless, QStringLiteral("account.retry"));
            retry->setEnabled(!flow.refreshing);
            connect(retry, &QPushButton::clicked, this, [this] { call(m_callbacks.retryRefresh); });
        }
        list->addRow(noticeLine(context, accountNotice, retry));
    };

    // The account is absent until it has been loaded. What depends on it goes in this branch,
    // while signing out and deleting the account are built further down in either case.
    if (account) {
        list->addSection(qt(strings.sectionAccount()));
        valueRow(qt(strings.email()), QString::fromStdString(account->email), QStringLiteral("row.email"));
        // The state's name, followed by its end date if there is one: an active backup uses
        // backupUntil, a grace period graceUntil. A value other than these two is shown as having
        // no backup.
        std::string state;
        if (account->backupState == "active") {
            state = std::string(strings.stateActive());
            if (account->backupUntil)
                state += separator + strings.until(shownDate(*account->backupUntil));
        } else if (account->backupState == "grace") {
            state = std::string(strings.stateGrace());
            if (account->graceUntil)
                state += separator + strings.until(shownDate(*account->graceUntil));
        } else {
            state = std::string(strings.stateNone());
        }
        valueRow(qt(strings.backup()), QString::fromStdString(state), QStringLiteral("row.backup"));
        valueRow(qt(strings.storage()),
                 QString::fromStdString(AccountDisplay::byteCount(account->storageBytes) + separator +
                                        strings.items(account->itemCount)),
                 QStringLiteral("row.storage"));
        valueRow(qt(strings.lastSync()),
                 account->lastSyncAt ? QString::fromStdString(shownDate(*account->lastSyncAt)) : qt(strings.never()),
                 QStringLiteral("row.lastSync"));
        accountNoticeRow();

        // Sync.
        const bool none = account->backupState == "none";
        list->addSection(qt(strings.sectionSync()));
        auto* toggle = new QCheckBox(buttonText(strings.syncToggle()));
        toggle->setObjectName(QStringLiteral("account.syncToggle"));
        // Set before the connection is made, so building a page with sync on does not fire the
        // handler and open the consent question.
        toggle->setChecked(m_state.syncEnabled);
        // Without a backup it cannot be turned on, but a switch left on can still be turned off.
        toggle->setEnabled(!none || m_state.syncEnabled);
        // Toggled, not clicked: an assistive tool's toggle action changes the state without a click.
        connect(toggle, &QCheckBox::toggled, this, [this, toggle](bool on) {
            // Switching off takes effect at once; only switching on asks for consent.
            if (!on) {
                call(m_callbacks.syncOff);
                return;
            }
            // Without the blocker, setting the switch back would run this handler again with `on`
            // false and report a switch-off that nobody asked for. After consent the switch turns
            // on when a state with syncEnabled arrives.
            const QSignalBlocker quiet(toggle);
            toggle->setChecked(false);   // on only once the consent is given
            // Made anew at the click, because the strings object of the build is gone by then and
            // the lambda may not refer to it.
            const AccountStrings texts(m_context.language());
            ask(qt(texts.consentTitle()), qt(texts.consentBody()), qt(texts.consentAgree()), false,
                [self = QPointer<AccountPage>(this)] {
                    if (self)
                        self->call(self->m_callbacks.consentAgreed);
                });
        });
        list->addRow(toggle);
        if (m_state.syncEnabled && !none) {
            auto* now = button(context, qt(strings.syncNow()), Kind::plain, QStringLiteral("account.syncNow"));
            // A running sync disables the button instead of removing it, so the rows below do not
            // jump.
            now->setEnabled(m_state.syncState.which != AccountService::SyncState::Case::syncing);
            connect(now, &QPushButton::clicked, this, [this] { call(m_callbacks.syncNow); });
            list->addRow(now);
        }
        // Progress and failure exclude each other; in other sync states no row appears.
        if (m_state.syncState.which == AccountService::SyncState::Case::syncing)
            list->addRow(textLabel(context, qt(strings.syncing()), TextStyle::footnote, true));
        else if (m_state.syncState.which == AccountService::SyncState::Case::failed)
            list->addRow(errorLine(context, QString::fromStdString(strings.failure(m_state.syncState.failure))));
        if (!none && account->backupState != "grace")
            list->addRow(textLabel(context, qt(strings.syncFooter()), TextStyle::footnote, true));

        // System calendar.
        if (m_state.syncEnabled && !none) {
            list->addSection({});
            auto* calendar = new QCheckBox(qt(strings.calendarToggle()));
            calendar->setObjectName(QStringLiteral("account.calendarToggle"));
            // Here too the state is applied before connecting, so a rebuild does not report a
            // change back.
            calendar->setChecked(m_state.writeCalendar);
            connect(calendar, &QCheckBox::toggled, this, [this](bool on) {
                if (m_callbacks.writeCalendar)
                    m_callbacks.writeCalendar(on);
            });
            list->addRow(calendar);
            // Denied access matters only while events are meant to be written, so the warning goes
            // away when the switch is off.
            if (m_state.writeCalendar && m_state.calendarDenied) {
                QPushButton* open = nullptr;
                // The way to the access settings is offered only if the owner supplied a callback
                // for it; otherwise the warning stands alone.
                if (m_callbacks.openCalendarAccess) {
                    open = button(context, qt(strings.openCalendarAccess()), Kind::borderless,
                                  QStringLiteral("account.openCalendarAccess"));
                    connect(open, &QPushButton::clicked, this, [this] { call(m_callbacks.openCalendarAccess); });
                }
                auto* denied = new QWidget;
                auto* deniedLayout = new QVBoxLayout(denied);
                deniedLayout->setContentsMargins(0, 0, 0, 0);
                deniedLayout->addWidget(errorLine(context, qt(strings.calendarDenied())));
                if (open)
                    deniedLayout->addWidget(open, 0, Qt::AlignLeft);
                list->addRow(denied);
            }
            list->addRow(textLabel(context, qt(strings.calendarFooter()), TextStyle::footnote, true));
        }

        // Sync log.
        if (!m_state.overridden.empty()) {
            list->addSection(qt(strings.overriddenTitle()));
            // The entries form one label with a line each, so the log can be found as a single
            // widget.
            QStringList lines;
            for (const std::string& entry : m_state.overridden)
                lines << QString::fromStdString(entry);
            auto* log = textLabel(context, lines.join(QLatin1Char('\n')), TextStyle::footnote);
            log->setObjectName(QStringLiteral("syncLog"));
            // Starts from the label's own font and replaces only the families, so the log keeps
            // the footnote size and follows the type size setting.
            QFont mono = log->font();
            mono.setFamilies(fontFamilies(FontDesign::monospaced, language, Digits::tabular));
            log->setFont(mono);
            list->addRow(log);
        }

        // Devices.
        list->addSection(qt(strings.sectionDevices()));
        for (const AccountWire::Device& device : m_state.devices) {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("device.%1").arg(device.id));
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* lines = new QVBoxLayout;
            lines->setSpacing(2);
            std::string first(strings.deviceKind(device.platform));
            if (device.current)
                first += separator + std::string(strings.thisDevice());
            lines->addWidget(textLabel(context, QString::fromStdString(first), TextStyle::body));
            // A device without a creation time falls back on when it was last seen, so the line
            // always has a date.
            std::string second = strings.signedInOn(shownDate(device.createdAt.value_or(device.lastSeenAt)));
            if (!device.name.empty())
                second += separator + device.name;
            lines->addWidget(textLabel(context, QString::fromStdString(second), TextStyle::footnote, true));
            layout->addLayout(lines, 1);
            if (!device.current) {
                // The action carries the device's id, so the comparison with the running action
                // puts the busy bar on that one row, while busy() disables the buttons of the
                // other rows as well.
                const Action action = Action::signOutDevice(device.id);
                auto* out = button(context, qt(strings.signOutDevice()), Kind::borderless,
                                   QStringLiteral("account.signOutDevice.%1").arg(device.id), flow.running == action);
                out->setEnabled(!flow.busy());
                // The id is copied for the handler: `device` refers into m_state, whose list is
                // replaced by the next setState.
                const std::int64_t id = device.id;
                connect(out, &QPushButton::clicked, this, [this, id] {
                    if (m_callbacks.signOutDevice)
                        m_callbacks.signOutDevice(id);
                });
                layout->addWidget(out);
            }
            list->addRow(row);
        }
        if (const Notice* notice = flow.notice(Area::devices))
            list->addRow(noticeLine(context, notice));
    } else {
        // Loading: the refresh failure with its retry, else the spinner.
        list->addSection({});
        // While a retry is running the old failure gives way to the spinner, and it returns only
        // if the state still holds it once the refresh has ended.
        if (accountNotice && accountNotice->which == Notice::Case::refreshFailed && !flow.refreshing) {
            accountNoticeRow();
        } else {
            auto* loading = new QWidget;
            loading->setObjectName(QStringLiteral("loading"));
            auto* layout = new QHBoxLayout(loading);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(8);
            auto* busy = new QProgressBar;
            busy->setRange(0, 0);
            busy->setTextVisible(false);
            busy->setFixedSize(44, 6);
            layout->addWidget(busy);
            layout->addWidget(textLabel(context, qt(strings.loading()), TextStyle::body, true), 1);
            list->addRow(loading);
        }
    }

    // Data and account.
    list->addSection(qt(strings.sectionDanger()));
    // Offered while the account is still loading too, so a refresh that keeps failing does not
    // lock the user in.
    auto* signOut = button(context, qt(strings.signOut()), Kind::plain, QStringLiteral("account.signOut"));
    signOut->setEnabled(!flow.busy());
    connect(signOut, &QPushButton::clicked, this, [this] { call(m_callbacks.signOut); });
    list->addRow(signOut);
    // Shown only when the account is known to hold items, since there is nothing to erase
    // otherwise.
    if (account && account->itemCount > 0) {
        auto* wipe = button(context, qt(strings.wipeCloud()), Kind::destructive, QStringLiteral("account.wipeCloud"),
                            flow.running == Action::of(Action::Case::wipeCloud));
        wipe->setEnabled(!flow.busy());
        connect(wipe, &QPushButton::clicked, this, [this] {
            const AccountStrings texts(m_context.language());
            // The destructive flag gives the confirming button its role and the box its object
            // name. The callback runs only from the confirmed branch.
            ask(qt(texts.wipeCloud()), qt(texts.wipeConfirm()), qt(texts.wipeCloud()), true,
                [self = QPointer<AccountPage>(this)] {
                    if (self)
                        self->call(self->m_callbacks.wipeConfirmed);
                });
        });
        list->addRow(wipe);
    }
    if (const Notice* notice = flow.notice(Area::data))
        list->addRow(noticeLine(context, notice));

    // Deleting the account.
    list->addSection(qt(strings.deleteAccount()));
    const Notice* deletion = flow.notice(Area::deletion);
    // Deletion takes two steps. Until a code has been sent there is only the button that requests
    // it; afterwards the code field, its confirmation, a resend and a cancel take its place.
    if (!flow.deleteCodeSent) {
        if (deletion)
            list->addRow(noticeLine(context, deletion));
        auto* send = button(context, qt(strings.deleteSendCode()), Kind::destructive, QStringLiteral("account.sendDeleteCode"),
                            flow.running == Action::of(Action::Case::sendDeleteCode));
        send->setEnabled(!flow.busy());
        connect(send, &QPushButton::clicked, this, [this] { call(m_callbacks.sendDeleteCode); });
        list->addRow(send);
    } else {
        auto* block = new QWidget;
        auto* blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 4, 0, 4);
        blockLayout->setSpacing(6);
        blockLayout->addWidget(textLabel(context, qt(strings.code()), TextStyle::footnote, true, QFont::Medium));
        m_deleteCode->setAccessibleName(qt(strings.code()));
        // The lasting input moves into this row and is taken back by the next rebuild, so a
        // half-typed code survives updates of the list.
        m_deleteCode->show();
        blockLayout->addWidget(m_deleteCode);
        m_deleteHint = textLabel(context, QString(), TextStyle::footnote, true);
        m_deleteHint->setObjectName(QStringLiteral("deleteHint"));
        blockLayout->addWidget(m_deleteHint);
        list->addRow(block);
        // In this step the notice stands between the code and its confirmation, next to the input
        // it is about.
        if (deletion)
            list->addRow(noticeLine(context, deletion));
        // Created without setting whether it can be pressed; the refreshInputs call at the end of
        // rebuild disables it until the code is complete and no action is running.
        m_confirmDelete = button(context, qt(strings.deleteConfirm()), Kind::destructive, QStringLiteral("account.confirmDelete"),
                                 flow.running == Action::of(Action::Case::confirmDelete));
        connect(m_confirmDelete, &QPushButton::clicked, this, [this] { call(m_callbacks.confirmDelete); });
        list->addRow(m_confirmDelete);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* again = button(context, qt(strings.resendCode()), Kind::borderless, QStringLiteral("account.resendDeleteCode"),
                             flow.running == Action::of(Action::Case::resendDeleteCode));
        again->setEnabled(!flow.busy());
        connect(again, &QPushButton::clicked, this, [this] { call(m_callbacks.resendDeleteCode); });
        auto* cancel = button(context, qt(strings.cancel()), Kind::borderless, QStringLiteral("account.cancelDelete"));
        // Cancelling is held back during a running action, so the step cannot be left from here
        // while a deletion request is under way.
        cancel->setEnabled(!flow.busy());
        connect(cancel, &QPushButton::clicked, this, [this] { call(m_callbacks.cancelDelete); });
        rowLayout->addWidget(again);
        rowLayout->addStretch(1);
        rowLayout->addWidget(cancel);
        list->addRow(row);
    }
    list->addRow(textLabel(context, qt(strings.deleteFooter()), TextStyle::footnote, true));
}

} // namespace VeltraneUI
