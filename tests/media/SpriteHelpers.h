// Helpers of the sprite-drawing tests: sets generated with the content tool's writer and
// read back by the game's reader, frames of one colour, and a skin set whose pieces each
// have a colour of their own.
#pragma once

#include "core/Globals.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

inline std::unique_ptr<SpriteSetClass> SetOf(const SpriteSetSource& source)
{
    auto set = std::make_unique<SpriteSetClass>();
    const std::vector<uint8_t> bytes = WriteSpriteSet(source);
    std::string error;
    EXPECT_EQ(set->Parse(bytes.data(), bytes.size(), &error), 1) << error;
    return set;
}

// A width x height frame of one colour; `hole` makes its pixel (1, 1) transparent.
inline SpriteFrameSource Solid(int32_t width, int32_t height, uint8_t colour, bool hole = false)
{
    SpriteFrameSource f;
    f.record = FrameRecord(width, height);
    f.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    if (hole && width > 1 && height > 1) {
        f.pixels[static_cast<size_t>(width) + 1] = 0;
    }
    return f;
}

// A frame whose pixel (x, y) is 10 x y + x + 1: every pixel tells where it came from.
inline SpriteFrameSource Numbered(int32_t width, int32_t height)
{
    SpriteFrameSource f;
    f.record = FrameRecord(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            f.pixels.push_back(static_cast<uint8_t>(10 * y + x + 1));
        }
    }
    return f;
}

// A skin set of one row (0): corners 3 x 3 in colours 1 to 4 (top-left, top-right,
// bottom-left, bottom-right) and strips of `stripLength` in 5 (top, 2 rows), 6 (left, 2
// columns), 7 (bottom, 2 rows) and 8 (right, 2 columns).
inline SpriteSetSource SkinSource(int32_t stripLength)
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    s.actions.push_back({"Stand",
                         {{Solid(3, 3, 1), Solid(3, 3, 2), Solid(3, 3, 3), Solid(3, 3, 4)},
                          {Solid(stripLength, 2, 5), Solid(2, stripLength, 6), Solid(stripLength, 2, 7),
                           Solid(2, stripLength, 8)}}});
    return s;
}

// theSpriteCatalog made on an empty folder (every slot an empty set) while it lives; a
// test installs the sets it draws.
class TestCatalogue {
public:
    TestCatalogue()
    {
        ScopedGlobal<std::string> folder{theTargetDir, dir_.Path() + "/"};
        catalogue_.Set(new SpriteCatalogClass);
    }
    ~TestCatalogue() { delete theSpriteCatalog; }
    TestCatalogue(const TestCatalogue&) = delete;
    TestCatalogue& operator=(const TestCatalogue&) = delete;

    // The slot gets the set and a new object on it at (100, 100).
    static void Install(SpriteSetClass*& set, SpriteObjectClass*& object, const SpriteSetSource& source)
    {
        delete object;
        delete set;
        set = SetOf(source).release();
        object = new SpriteObjectClass(set, 100, 100);
    }

private:
    ScratchDir dir_;
    ScopedGlobal<SpriteCatalogClass*> catalogue_{theSpriteCatalog};
};

} // namespace test
