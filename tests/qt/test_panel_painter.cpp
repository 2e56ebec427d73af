/*
 * Tests paintPanel and followFootprints on panels measured in units where 15 units make one pixel.
 * The first suite paints two rounded rectangles of one size but different looks into a 60 by 30
 * image, at device pixel ratios 1 and 2, and samples each shape's middle and left edge. The second
 * builds a panel with one label, shape, image and line. It calls followFootprints until the
 * footprints settle, applies one parameterised change, then checks that the changed region reaches
 * only the changed element.
 */
#include "qt/painting/panel_painter.h"

#include "model/image.h"
#include "model/label.h"
#include "model/line.h"
#include "model/shape.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QImage>
#include <QPainter>

#include <ostream>
#include <functional>
#include <string>

namespace quorindale {
namespace {

using namespace element;

constexpr Color red{0xD0, 0x20, 0x20};
constexpr Color blue{0x20, 0x40, 0xD0};
constexpr Color yellow{0xF0, 0xD0, 0x30};

// One shape's colour settings. The defaults are a transparent fill, a black border and a white
// back that is not opaque.
struct Look {
    int fillStyle = fillTransparent;
    Color fillColor = black;
    Color borderColor = black;
    Color backColor = white;
    bool backOpaque = false;
};

struct TwoLooks {
    std::string name;
    Look left;
    Look right;
};

// gtest calls this to name a parameter in failure messages, showing the case's name rather than
// its raw bytes.
void PrintTo(const TwoLooks& looks, std::ostream* out)
{
    *out << looks.name;
}

QColor qColor(Color color)
{
    return QColor(color.red, color.green, color.blue);
}

// What the middle of a shape shows, and the middle of its left edge.
QColor inside(const Look& look)
{
    // A solid fill covers the middle. Otherwise the back colour shows only when it is opaque.
    if (look.fillStyle == fillSolid)
        return qColor(look.fillColor);
    return look.backOpaque ? qColor(look.backColor) : QColor(0xF0, 0xF0, 0xF0); // the panel's own face
}

class PanelPainterLooks : public ::testing::TestWithParam<std::tuple<TwoLooks, int>> {};

// Shapes of one size share a kept picture of their look only when the looks
// are the same: side by side, each shows its own colours, at any scale.
TEST_P(PanelPainterLooks, ShapesOfOneSizeShowEachTheirOwnLook)
{
    // ratio comes from the Combine below and is either 1 or 2.
    const auto& [looks, ratio] = GetParam();
    Panel panel("Panel");
    panel.width = 900;
    panel.height = 450;
    Shape left("Left");
    Shape right("Right");
    const auto describe = [](Shape& shape, const Look& look, float x) {
        shape.left = x;
        shape.top = 60;
        shape.width = 300;
        shape.height = 300;
        shape.shape = ShapeType::RoundedRectangle;
        shape.fillStyle = look.fillStyle;
        shape.fillColor = look.fillColor;
        shape.borderColor = look.borderColor;
        shape.backColor = look.backColor;
        shape.backOpaque = look.backOpaque;
    };
    describe(left, looks.left, 60);
    describe(right, looks.right, 480);
    panel.adopt(left);
    panel.adopt(right);

    // The 900 by 450 panel maps onto 60 by 30 logical pixels, so 15 units make one pixel. The
    // shape at 60 lands at pixel 4, the one at 480 at 32, and each 300-unit shape is 20 pixels.
    // The physical buffer is ratio times larger.
    QImage image(60 * ratio, 30 * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintPanel(painter, panel, QRectF(0, 0, 60, 30));
    painter.end();

    // The shapes stand at 4 and 32 pixels from the left, 20 pixels square.
    for (const auto& [look, x] : {std::pair{looks.left, 4}, std::pair{looks.right, 32}}) {
        // x + 10 is the horizontal middle of a 20-pixel shape. Row 14 is its top, 60 / 15 = 4,
        // plus 10. Both are multiplied by ratio to address physical pixels.
        EXPECT_EQ(image.pixelColor((x + 10) * ratio, 14 * ratio), inside(look)) << "inside the shape at " << x;
        // Column x is the shape's outermost left column, where its border is drawn.
        EXPECT_EQ(image.pixelColor(x * ratio, 14 * ratio), qColor(look.borderColor)) << "edge of the shape at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PanelPainter, PanelPainterLooks,
    ::testing::Combine(
        ::testing::Values(TwoLooks{"Fill", {fillSolid, red}, {fillSolid, blue}},
                          TwoLooks{"Back", {fillTransparent, black, black, red, true},
                                   {fillTransparent, black, black, yellow, true}},
                          TwoLooks{"OpaqueOrNot", {fillTransparent, black, black, yellow, true},
                                   {fillTransparent, black, black, yellow, false}},
                          TwoLooks{"Border", {fillTransparent, black, red}, {fillTransparent, black, blue}}),
        ::testing::Values(1, 2)),
    [](const auto& info) {
        // This gives test names such as "FillAtScale2".
        return std::get<0>(info.param).name + "AtScale" + std::to_string(std::get<1>(info.param));
    });

// A panel with one element of each kind that paintPanel draws.
struct Drawn {
    // Each element is 450 units (30 pixels) square, and the elements stand 1500 units (100 pixels)
    // apart.
    Drawn()
    {
        panel.width = 6000;
        panel.height = 1500;
        const auto place = [this](Element& element, float left) {
            element.left = left;
            element.top = 300;
            element.width = 450;
            element.height = 450;
            panel.adopt(element);
        };
        place(label, 0);
        label.setCaption(u"ب");
        // Far apart: a caption's ink may reach out of its box.
        place(shape, 1500);
        place(image, 3000);
        image.picture = Picture::LifeHeld;
        place(line, 4500);
        // The line's ends are the corners of its placed box, so the line runs diagonally across
        // the same 450-unit square.
        line.x1 = 4500;
        line.y1 = 300;
        line.x2 = 4950;
        line.y2 = 750;
    }
    Panel panel{"Panel"};
    Label label{"Label"};
    Shape shape{"Shape"};
    Image image{"Image"};
    Line line{"Line"};
};

struct Change {
    std::string name;
    // This must return the element it altered, so the test knows where the repaint is expected.
    std::function<Element&(Drawn&)> apply; // returns the element changed
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.name;
}

class FollowedChange : public ::testing::TestWithParam<Change> {};

// Whatever changes in how an element is drawn, its place on the panel is
// painted again; and nothing is, when nothing changed.
TEST_P(FollowedChange, RepaintsTheChangedElementAndNothingElse)
{
    Drawn drawn;
    std::vector<Footprint> footprints;
    QRegion changed;
    // With no footprints yet, the call returns false and the region covers everything. The region
    // is cleared so that the next check starts empty.
    ASSERT_FALSE(followFootprints(drawn.panel, QPointF(0, 0), footprints, changed)); // first sight: all of it
    changed = QRegion();
    // A second call with nothing changed returns true and adds nothing to the region.
    ASSERT_TRUE(followFootprints(drawn.panel, QPointF(0, 0), footprints, changed));
    ASSERT_TRUE(changed.isEmpty());

    const Element& element = GetParam().apply(drawn);
    ASSERT_TRUE(followFootprints(drawn.panel, QPointF(0, 0), footprints, changed));
    // The element's box, taken after the change, is converted to pixels. For "Moved", top 450
    // becomes row 30, so the box runs from (100, 30) and is 30 by 30.
    const QRect place = QRectF(element.left / 15, element.top / 15, element.width / 15, element.height / 15).toRect();
    EXPECT_TRUE(changed.intersects(place)) << QDebug::toString(changed).toStdString();
    for (const Element* other : drawn.panel.children) {
        if (other != &element) {
            // A one-pixel probe at each other element's top-left corner must stay outside the
            // repainted region.
            EXPECT_FALSE(changed.intersects(QRectF(other->left / 15, other->top / 15, 1, 1).toRect()))
                << other->name() << " in " << QDebug::toString(changed).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    PanelPainter, FollowedChange,
    ::testing::Values(
        Change{"Caption", [](Drawn& d) -> Element& { d.label.setCaption(u"پ"); return d.label; }},
        Change{"CaptionColour", [](Drawn& d) -> Element& { d.label.foreColor = red; return d.label; }},
        Change{"Font", [](Drawn& d) -> Element& { d.label.font.bold = true; return d.label; }},
        Change{"Alignment", [](Drawn& d) -> Element& { d.label.alignment = Alignment::Right; return d.label; }},
        Change{"Hidden", [](Drawn& d) -> Element& { d.label.visible = false; return d.label; }},
        Change{"Moved", [](Drawn& d) -> Element& { d.shape.top += 150; return d.shape; }},
        Change{"FillStyle", [](Drawn& d) -> Element& { d.shape.fillStyle = fillCross; return d.shape; }},
        Change{"BackColour", [](Drawn& d) -> Element& { d.shape.backColor = yellow; return d.shape; }},
        Change{"BorderColour", [](Drawn& d) -> Element& { d.shape.borderColor = blue; return d.shape; }},
        Change{"Picture", [](Drawn& d) -> Element& { d.image.picture = Picture::LifeLost; return d.image; }},
        Change{"LineEnd", [](Drawn& d) -> Element& { d.line.y2 = 600; return d.line; }},
        Change{"LineColour", [](Drawn& d) -> Element& { d.line.color = blue; return d.line; }}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace quorindale
