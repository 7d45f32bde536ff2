// The screenshot template picture.
#include "tools/content/WPanel.h"

#include "tools/content/BmpWriter.h"
#include "tools/content/Content.h"
#include "tools/content/Palettes.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

void Fill(std::vector<uint8_t>& px, int x, int y, int w, int h, uint8_t colour)
{
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            px[static_cast<size_t>(row) * kWidth + col] = colour;
        }
    }
}

} // namespace

std::vector<uint8_t> WPanelBmp()
{
    std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight, 134);
    // Frame: black edge, light bevel top and left, dark bevel bottom and right.
    Fill(px, 0, 0, kWidth, kHeight, 0);
    Fill(px, 1, 1, kWidth - 2, kHeight - 2, 139);
    Fill(px, 3, 3, kWidth - 4, kHeight - 4, 133);
    Fill(px, 3, 3, kWidth - 6, kHeight - 6, 135);
    // Title bar in the Earth blue ramp, darkest on the left.
    for (int band = 0; band < 16; ++band) {
        Fill(px, 8 + band * 39, 8, 39, 32, static_cast<uint8_t>(112 + band));
    }
    // Every colour of the palette: 16 rows of 16 cells, index = row x 16 + column.
    Fill(px, 63, 95, 16 * 32 + 1, 16 * 20 + 1, 0);
    for (int i = 0; i < 256; ++i) {
        Fill(px, 64 + (i % 16) * 32, 96 + (i / 16) * 20, 31, 19, static_cast<uint8_t>(i));
    }
    // A grey scale along the bottom.
    const uint8_t greys[] = {0, 133, 13, 14, 15, 62, 63, 255};
    for (int i = 0; i < 8; ++i) {
        Fill(px, 64 + i * 64, 432, 64, 24, greys[i]);
    }
    std::vector<uint8_t> rgb = MissionPaletteRgb();
    return WriteBmp8(kWidth, kHeight, px.data(), rgb.data());
}

void BuildWPanel(ContentBuild& build)
{
    build.WriteFile("WPANEL.bmp", WPanelBmp());
}
