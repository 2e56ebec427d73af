#pragma once

#include <QPointF>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace quorindale {

class ClipboardCache;
class Form1;
class PanelWidget;
namespace element {
class Element;
class Panel;
} // namespace element

// The elements the toolkit draws with widgets of its own: the text boxes, the
// drop-down list and the command buttons. Each widget is made when its
// element first shows, then follows the element; what the player does to it
// goes to the game's input (app/input.h).
class NativeWidgets {
public:
    // `viewBusy` says when the view itself is changing widgets, whose signals
    // are then no input; the word box pastes from the copy `clipboard` gives,
    // asked for when the box is made.
    NativeWidgets(Form1& form, std::function<bool()> viewBusy, std::function<ClipboardCache*()> clipboard);

    // Takes in the windowed elements of a panel and of the panels inside it.
    void collect(PanelWidget& host, const element::Panel& panel);
    // Makes the widgets of elements that now show and brings every widget up
    // to date with its element.
    void sync();

    QWidget* widgetOf(const element::Element& element) const;
    element::Element* elementOf(const QWidget* widget) const;

private:
    struct Windowed {
        element::Element* element;
        QWidget* widget; // made when the element first shows
        PanelWidget* host;
        QPointF offset; // of the element's container inside the host panel, twips
        char16_t passwordChar = 0; // the masking character the widget shows
        std::vector<std::u16string> items; // the choices a list widget shows
    };

    void collect(PanelWidget& host, const element::Panel& panel, QPointF offset);
    QWidget* create(const Windowed& windowed);
    void sync(Windowed& windowed);
    bool quiet() const { return syncing_ || viewBusy_(); }

    Form1& form_;
    std::function<bool()> viewBusy_;
    std::function<ClipboardCache*()> clipboard_;
    std::vector<Windowed> windowed_;
    bool syncing_ = false;
};

} // namespace quorindale
