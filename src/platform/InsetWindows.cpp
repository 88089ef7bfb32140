/*
 * Hosts dialogs inside a holder window rather than as top-level windows. ExecDialog reparents a
 * dialog into an InsetFrame, which sizes itself to the content and stays centred on it until
 * dragged. A ModalBlock then shields the rest of the holder until exec returns. Open blocks form a
 * static stack, and only the newest one filters. Afterwards the dialog gets its old parent and
 * flags back, and the frame is deleted.
 */
#include "platform/InsetWindows.h"

#include "platform/Beep.h"
#include "platform/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Being a QPointer, a destroyed holder reads as null.
QPointer<QWidget> holder;

// Only pointer events count here; ModalBlock keeps the keys in the frame through its shortcut and
// focus rules instead.
bool IsInputEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// The control a dialog starts with: its default button, else the first
// control Tab reaches.
QWidget* FirstControl(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->isEnabled())
            return button;
    // The focus chain is circular, so the walk ends back at the dialog; only visible, enabled
    // descendants that take Tab focus qualify.
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
        if (dialog->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    return dialog;
}

} // namespace

void SetInsetHolder(QWidget* window)
{
    holder = window;
}

QWidget* InsetHolder()
{
    return holder;
}

CaptionBar::CaptionBar(QWidget* parent, const QString& title, std::function<void()> close) : QWidget(parent)
{
    setObjectName("CaptionBar");
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0, 0, 128));
    look.setColor(QPalette::WindowText, Qt::white);
    setPalette(look);
    title_ = new QLabel(title, this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    // Presses on the title fall through to the bar, so the whole bar drags.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    closeBox_ = new QToolButton(this);
    closeBox_->setObjectName("CloseBox");
    closeBox_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeBox_->setFocusPolicy(Qt::NoFocus);
    closeBox_->setAutoRaise(true);
    connect(closeBox_, &QToolButton::clicked, this, [close = std::move(close)] {
        if (close)
            close();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 1, 1);
    row->addWidget(title_, 1);
    row->addWidget(closeBox_);
    setFixedHeight(22);
}

void CaptionBar::SetTitle(const QString& title)
{
    title_->setText(title);
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    // Only differences of the global position matter: moving the cursor by (10, 5) then moves the
    // frame by (10, 5).
    grab_ = event->globalPosition().toPoint() - parentWidget()->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging acts only when the bar heads an InsetFrame, which clamps the new place into the
    // holder.
    if (dragging_)
        if (auto* frame = qobject_cast<InsetFrame*>(parentWidget()))
            frame->PlaceAt(event->globalPosition().toPoint() - grab_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

InsetFrame::InsetFrame(QWidget* holderWindow, QWidget* content, bool captioned, std::function<void()> close)
    : QFrame(holderWindow), content_(content)
{
    setObjectName("InsetFrame");
    setAutoFillBackground(true);
    setFrameStyle(captioned ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    setLineWidth(captioned ? 2 : 0);
    if (captioned)
        caption_ = new CaptionBar(this, content->windowTitle(), std::move(close));
    // Qt::Widget makes a dialog a plain child rather than a window of its own.
    content->setParent(this, Qt::Widget);
    content->installEventFilter(this);
    FitContent();
    // The frame stays hidden until shown, as ExecDialog does.
    hide();
}

void InsetFrame::FitContent()
{
    const int border = frameWidth();
    const int bar = caption_ ? caption_->height() : 0;
    if (caption_)
        caption_->setGeometry(border, border, content_->width(), bar);
    content_->move(border, border + bar);
    // With frameWidth() 2, a 22-pixel caption and 300x200 content, the frame is 304x226.
    resize(content_->width() + 2 * border, content_->height() + bar + 2 * border);
}

void InsetFrame::PlaceAt(QPoint topLeft)
{
    keepCentred_ = false;
    MoveInside(topLeft);
}

void InsetFrame::Centre()
{
    keepCentred_ = true;
    const QSize room = parentWidget()->size();
    MoveInside(QPoint((room.width() - width()) / 2, (room.height() - height()) / 2));
}

void InsetFrame::MoveInside(QPoint topLeft)
{
    const QSize room = parentWidget()->size();
    // In an 800x600 holder, a 300x200 frame asked for (-20, 500) lands at (0, 400); a frame wider
    // or taller than the holder goes to 0 on that axis.
    move(std::clamp(topLeft.x(), 0, std::max(0, room.width() - width())),
         std::clamp(topLeft.y(), 0, std::max(0, room.height() - height())));
}

bool InsetFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_) {
        if (event->type() == QEvent::Resize) {
            FitContent();
            if (keepCentred_)
                Centre();
        }
        else if (event->type() == QEvent::WindowTitleChange && caption_)
            caption_->SetTitle(content_->windowTitle());
    }
    return QFrame::eventFilter(watched, event);
}

// The open blocks, oldest first; only the back one filters.
std::vector<ModalBlock*> ModalBlock::blocks_;

ModalBlock::ModalBlock(InsetFrame* frame) : frame_(frame)
{
    focusBefore_ = QApplication::focusWidget();
    shield_ = new QWidget(frame->parentWidget());
    shield_->setObjectName("ModalShield");
    shield_->setGeometry(frame->parentWidget()->rect());
    shield_->show();
    blocks_.push_back(this);
    RaiseAll();
    // The filter is application-wide, so events for any object pass through every open block.
    qApp->installEventFilter(this);
}

ModalBlock::~ModalBlock()
{
    std::erase(blocks_, this);
    delete shield_;
    if (focusBefore_ && focusBefore_->isVisible())
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

void ModalBlock::RaiseAll()
{
    // Raising in stack order puts each newer shield above all older frames.
    for (ModalBlock* block : blocks_) {
        if (block->shield_)
            block->shield_->raise();
        if (block->frame_)
            block->frame_->raise();
    }
}

bool ModalBlock::Inside(const QObject* object) const
{
    for (; object; object = object->parent())
        if (object == frame_)
            return true;
    return false;
}

bool ModalBlock::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog opened last decides.
    if (blocks_.empty() || blocks_.back() != this || !frame_)
        return false;
    // A click on the shield beeps and is dropped; other pointer events are dropped silently.
    if (watched == shield_ && IsInputEvent(event)) {
        if (event->type() == QEvent::MouseButtonPress)
            Beep();
        return true;
    }
    if (event->type() == QEvent::Shortcut && !Inside(watched))
        return true;
    // Focus arriving outside the frame but in the same top-level window is pulled back to the
    // frame's first control, and shortcuts aimed outside it never fire.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType() && !Inside(watched) &&
        frame_->window() == static_cast<QWidget*>(watched)->window()) {
        // Deferred to the event loop, after the focus change in progress; the captured QPointer
        // skips it when the frame is gone.
        QTimer::singleShot(0, frame_, [frame = frame_] {
            if (frame)
                FirstControl(frame)->setFocus(Qt::OtherFocusReason);
        });
    }
    return false;
}

int ExecDialog(QDialog& dialog)
{
    QWidget* window = InsetHolder();
    // Without a visible holder the dialog runs as its own window; the owner is a QPointer, so one
    // destroyed during exec is skipped.
    if (!window || !window->isVisible()) {
        const QPointer<QWidget> owner = dialog.parentWidget();
        const int result = dialog.exec();
        ReturnKeyboardTo(owner);
        return result;
    }
    QWidget* parentBefore = dialog.parentWidget();
    const Qt::WindowFlags flagsBefore = dialog.windowFlags();
    // The close box rejects the dialog, ending exec with Rejected.
    auto* frame = new InsetFrame(window, &dialog, true, [&dialog] { dialog.reject(); });
    // A window's background comes from its surface; a widget paints its own.
    dialog.setAutoFillBackground(true);
    // A window grows with what its layout asks for; a widget only when told.
    QLayout* layout = dialog.layout();
    const QLayout::SizeConstraint constraintBefore = layout ? layout->sizeConstraint() : QLayout::SetDefaultConstraint;
    // Only a default constraint is replaced, and the old one is restored afterwards; polishing and
    // activating next make the size hints match.
    if (layout && constraintBefore == QLayout::SetDefaultConstraint)
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    dialog.ensurePolished();
    if (layout)
        layout->activate();
    dialog.resize(dialog.sizeHint().expandedTo(dialog.minimumSizeHint()));
    frame->FitContent();
    frame->Centre();
    // Placed by the frame, not by the dialog's own centring on its parent.
    dialog.setAttribute(Qt::WA_Moved);
    int result = 0;
    {
        // Scoped so that the shield is gone and the focus is back before the dialog is reparented.
        ModalBlock block(frame);
        frame->show();
        QTimer::singleShot(0, &dialog, [&dialog] { FirstControl(&dialog)->setFocus(Qt::OtherFocusReason); });
        result = dialog.exec();
        frame->hide();
    }
    if (layout)
        layout->setSizeConstraint(constraintBefore);
    // Must come before deleting the frame, since deleting it deletes its children, the dialog
    // among them.
    dialog.setParent(parentBefore, flagsBefore);
    delete frame;
    return result;
}
