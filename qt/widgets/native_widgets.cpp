#include "qt/widgets/native_widgets.h"

#include "app/accessible_names.h"
#include "app/input.h"
#include "model/units.h"
#include "qt/widgets/drop_down_list.h"
#include "qt/painting/element_font.h"
#include "qt/widgets/panel_widget.h"
#include "qt/widgets/text_box_widget.h"
#include "qt/qt_text.h"
#include "qt/widgets/word_box_filter.h"
#include "window/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace quorindale {
namespace {

using namespace element;

Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left: return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}


QPalette withBase(QPalette palette, Color color, QPalette::ColorRole role)
{
    palette.setColor(role, QColor(color.red, color.green, color.blue));
    return palette;
}


// Shown by a window-level panel's widget only while every container between
// the element and that panel is visible too.
bool shownInPanel(const Element& element)
{
    for (const Element* e = &element; e != nullptr && e->container != nullptr; e = e->container) {
        if (!e->visible)
            return false;
    }
    return true;
}


// A widget takes the window's font unless its element has another: setting
// an equal font is not free, a drop-down list builds its whole pop-up for it.
void setFontIfOwn(QWidget& widget, const Font& font)
{
    const QFont own = qtFont(font);
    if (widget.font() != own)
        widget.setFont(own);
}


// A screen reader tells what a control is for by the label that names the
// control as its buddy. The window draws its prompts itself, so this label
// is never drawn: it stays hidden, and lends the control's name to the
// reader alone.
void labelForReader(QWidget& control)
{
    auto* label = new QLabel(control.accessibleName(), control.parentWidget());
    label->setBuddy(&control);
    label->hide();
}

// On Linux a reader reads a drop-down list by its current choice, its name
// there. From Qt 6.5 the list's choices tell which is selected, and a reader
// says the list's label and then its choice; before, the label would take
// the choice's place, and the label goes after it, as the description.
void labelList(QWidget& list)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    labelForReader(list);
#else
    list.setAccessibleDescription(list.accessibleName());
#endif
}

} // namespace

NativeWidgets::NativeWidgets(Form1& form, std::function<bool()> viewBusy,
                             std::function<ClipboardCache*()> clipboard)
    : form_(form), viewBusy_(std::move(viewBusy)), clipboard_(std::move(clipboard))
{
}

void NativeWidgets::collect(PanelWidget& host, const Panel& panel)
{
    collect(host, panel, QPointF(0, 0));
}

void NativeWidgets::collect(PanelWidget& host, const Panel& panel, QPointF offset)
{
    for (auto child = panel.children.rbegin(); child != panel.children.rend(); ++child) {
        Element& element = **child;
        switch (element.kind()) {
        case Kind::TextBox:
        case Kind::ComboBox:
        case Kind::CommandButton:
            windowed_.push_back({&element, nullptr, &host, offset, 0, {}});
            break;
        case Kind::Panel: {
            const auto& inner = static_cast<const Panel&>(element);
            collect(host, inner, offset + QPointF(inner.left, inner.top));
            break;
        }
        default:
            break;
        }
    }
}


// A widget is made when its element first shows: the word box and the
// display check are seen by few players, and every widget costs start-up time.
QWidget* NativeWidgets::create(const Windowed& windowed)
{
    Element& element = *windowed.element;
    PanelWidget& host = *windowed.host;
    switch (element.kind()) {
    case Kind::TextBox: {
        auto& box = static_cast<TextBox&>(element);
        auto* edit = new TextBoxWidget(&host);
        setFontIfOwn(*edit, box.font);
        edit->setAlignment(qtAlignment(box.alignment));
        edit->setLayoutDirection(box.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        edit->setPalette(withBase(edit->palette(), box.backColor, QPalette::Base));
        if (&box == &form_.Text2) {
            auto* filter = new WordBoxFilter(form_, *edit, clipboard_ ? clipboard_() : nullptr);
            QObject::connect(edit, &QLineEdit::textEdited, edit, [this, edit, filter] {
                if (!quiet())
                    wordBoxEdited(form_, toU16(edit->text()), edit->cursorPosition(), filter->editSource());
            });
            QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [this, &box](int, int now) {
                if (!quiet())
                    moveCaret(form_, box, now);
            });
        }
        return edit;
    }
    case Kind::ComboBox: {
        auto& list = static_cast<ComboBox&>(element);
        auto* combo = new DropDownList(&host);
        setFontIfOwn(*combo, list.font);
        combo->setLayoutDirection(list.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The player's choice goes into the element and nowhere else.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, &list](int index) {
            if (!quiet())
                chooseListItem(form_, list, index);
        });
        return combo;
    }
    case Kind::CommandButton: {
        auto& button = static_cast<CommandButton&>(element);
        auto* push = new QPushButton(&host);
        setFontIfOwn(*push, button.font);
        push->setPalette(withBase(push->palette(), button.backColor, QPalette::Button));
        push->setFocusPolicy(Qt::NoFocus);
        QObject::connect(push, &QPushButton::clicked, push, [this, &button] { clickElement(form_, button); });
        return push;
    }
    default:
        return nullptr;
    }
}


QWidget* NativeWidgets::widgetOf(const Element& element) const
{
    for (const Windowed& windowed : windowed_) {
        if (windowed.element == &element)
            return windowed.widget;
    }
    return nullptr;
}


Element* NativeWidgets::elementOf(const QWidget* widget) const
{
    for (const Windowed& windowed : windowed_) {
        if (windowed.widget != nullptr && windowed.widget == widget)
            return windowed.element;
    }
    return nullptr;
}


void NativeWidgets::sync(Windowed& windowed)
{
    const Element& element = *windowed.element;
    QWidget& widget = *windowed.widget;
    const QPointF corner = (windowed.offset + QPointF(element.left, element.top)) / twipsPerPixel + windowed.host->origin();
    const QRect geometry(QPoint(static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y()))),
                         QSize(static_cast<int>(std::lround(element.width / twipsPerPixel)),
                               static_cast<int>(std::lround(element.height / twipsPerPixel))));
    if (widget.geometry() != geometry)
        widget.setGeometry(geometry);
    if (widget.isEnabled() != element.enabled)
        widget.setEnabled(element.enabled);

    switch (element.kind()) {
    case Kind::TextBox: {
        const auto& box = static_cast<const TextBox&>(element);
        auto& edit = static_cast<QLineEdit&>(widget);
        const QString text = toQString(box.text());
        if (edit.text() != text)
            edit.setText(text);
        if (edit.cursorPosition() != box.selStart)
            edit.setCursorPosition(box.selStart);
        if (edit.isReadOnly() != box.locked)
            edit.setReadOnly(box.locked);
        // The word box takes a paste whole and leaves its length to the
        // game, which keeps as many of the admitted letters as fit.
        const bool ownLimit = box.maxLength > 0 && &box != &form_.Text2;
        const int maxLength = ownLimit ? box.maxLength : 32767;
        if (edit.maxLength() != maxLength)
            edit.setMaxLength(maxLength);
        if (windowed.passwordChar != box.passwordChar) {
            windowed.passwordChar = box.passwordChar;
            if (box.passwordChar == 0) {
                edit.setStyleSheet(QString());
                edit.setEchoMode(QLineEdit::Normal);
            } else {
                edit.setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(int(box.passwordChar)));
                edit.setEchoMode(QLineEdit::Password);
            }
        }
        break;
    }
    case Kind::ComboBox: {
        const auto& list = static_cast<const ComboBox&>(element);
        auto& combo = static_cast<QComboBox&>(widget);
        // Compared with what was put in rather than read back: the widget
        // answers through its item model, dearly for every tick.
        if (windowed.items != list.items) {
            windowed.items = list.items;
            QStringList items;
            for (const std::u16string& item : list.items)
                items << toQString(item);
            if (combo.count() > 0)
                combo.clear();
            combo.addItems(items);
        }
        if (combo.currentIndex() != list.listIndex)
            combo.setCurrentIndex(list.listIndex);
        break;
    }
    case Kind::CommandButton: {
        const auto& button = static_cast<const CommandButton&>(element);
        const QString caption = toQString(button.caption);
        if (static_cast<QPushButton&>(widget).text() != caption)
            static_cast<QPushButton&>(widget).setText(caption);
        break;
    }
    default:
        break;
    }

    const bool shown = shownInPanel(element);
    if (widget.isVisibleTo(windowed.host) != shown)
        widget.setVisible(shown);
}


void NativeWidgets::sync()
{
    syncing_ = true;
    for (Windowed& windowed : windowed_) {
        // A widget out of sight is brought up to date when it comes into
        // sight: the setup screen's widgets are out of sight through every
        // tick of the deal-in.
        const bool hostShows = windowed.host->panel().visible;
        const bool shown = hostShows && shownInPanel(*windowed.element);
        const bool nothingToDo = windowed.widget == nullptr
                                     ? !shown // made when it first shows
                                     : !hostShows || (!shown && windowed.widget->isHidden());
        if (nothingToDo)
            continue;
        if (windowed.widget == nullptr) {
            windowed.widget = create(windowed);
            windowed.widget->setAccessibleName(toQString(accessibleWidgetName(form_, *windowed.element)));
            if (windowed.element->kind() == Kind::ComboBox)
                labelList(*windowed.widget);
            else if (windowed.element->kind() == Kind::TextBox && !windowed.widget->accessibleName().isEmpty())
                labelForReader(*windowed.widget);
            // Widgets made later must still stack as their elements do.
            for (const Windowed& other : windowed_) {
                if (other.host == windowed.host && other.widget != nullptr)
                    other.widget->raise();
            }
        }
        sync(windowed);
    }
    syncing_ = false;
}

} // namespace quorindale
