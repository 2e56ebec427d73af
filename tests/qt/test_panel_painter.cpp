#include "qt/panel_painter.h"

#include "model/shape.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <ostream>
#include <string>

namespace quorindale {
namespace {

using namespace element;

constexpr Color red{0xD0, 0x20, 0x20};
constexpr Color blue{0x20, 0x40, 0xD0};
constexpr Color yellow{0xF0, 0xD0, 0x30};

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
    if (look.fillStyle == fillSolid)
        return qColor(look.fillColor);
    return look.backOpaque ? qColor(look.backColor) : QColor(0xF0, 0xF0, 0xF0); // the panel's own face
}

class PanelPainterLooks : public ::testing::TestWithParam<std::tuple<TwoLooks, int>> {};

// Shapes of one size share a kept picture of their look only when the looks
// are the same: side by side, each shows its own colours, at any scale.
TEST_P(PanelPainterLooks, ShapesOfOneSizeShowEachTheirOwnLook)
{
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

    QImage image(60 * ratio, 30 * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintPanel(painter, panel, QRectF(0, 0, 60, 30));
    painter.end();

    // The shapes stand at 4 and 32 pixels from the left, 20 pixels square.
    for (const auto& [look, x] : {std::pair{looks.left, 4}, std::pair{looks.right, 32}}) {
        EXPECT_EQ(image.pixelColor((x + 10) * ratio, 14 * ratio), inside(look)) << "inside the shape at " << x;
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
        return std::get<0>(info.param).name + "AtScale" + std::to_string(std::get<1>(info.param));
    });

} // namespace
} // namespace quorindale
