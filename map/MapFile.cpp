// The map file reader.
#include "map/MapFile.h"

#include "core/ByteReader.h"
#include "map/TileSet.h"

namespace {

// Reads a map entry front to back in one pass: header, owned records, plain records, then the cell
// block. Each count is held against the bytes left before its vector grows, and every failure goes
// through one refusal that resets the result, so a damaged entry leaves no half-filled contents.
bool ReadNumbers(ByteReader& in, MapFileRecord& r)
{
    return in.I32(r.spriteIdRow) && in.I32(r.spriteIdColumn) && in.I32(r.cellX) && in.I32(r.cellY);
}

std::string Size(int32_t w, int32_t h)
{
    return std::to_string(w) + " x " + std::to_string(h);
}

} // namespace

int ParseMapFile(const uint8_t* bytes, size_t size, MapFileContents& out, std::string* error)
{
    out = MapFileContents{};
    ByteReader in(bytes, size);
    auto refuse = [&](const std::string& why) {
        return in.Refuse(why, error, [&] { out = MapFileContents{}; });
    };

    MapFileHeader& h = out.header;
    if (!in.I32(h.cellWidth) || !in.I32(h.cellHeight) || !in.I32(h.width) || !in.I32(h.height) ||
        !in.I32(h.unused1) || !in.I32(h.unused2)) {
        return refuse("the header runs past the end");
    }
    // These limits also bound the cell block further down: at most 120 x 120 x 20 = 288,000 bytes.
    if (h.width < 1 || h.width > kMaxMapCells || h.height < 1 || h.height > kMaxMapCells) {
        return refuse("the map size " + Size(h.width, h.height) + " is outside 1 to " +
                      std::to_string(kMaxMapCells));
    }
    if (h.cellWidth < 1 || h.cellWidth > kMaxTileSize || h.cellHeight < 1 || h.cellHeight > kMaxTileSize) {
        return refuse("the cell size " + Size(h.cellWidth, h.cellHeight) + " is outside 1 to " +
                      std::to_string(kMaxTileSize));
    }

    uint32_t owned = 0;
    // A record takes at least 24 bytes, so 100 bytes left allow a count of 4 at most. Without the
    // test a damaged count could make resize ask for gigabytes.
    if (!in.U32(owned) || owned > in.Remaining() / kMinOwnedRecordSize) {
        return refuse("the owned record count does not fit the entry");
    }
    out.ownedRecords.resize(owned);
    for (uint32_t i = 0; i < owned; ++i) {
        MapFileRecord& r = out.ownedRecords[i];
        // The texts vary in length, so the count test alone does not prove that a record fits.
        if (!in.Text(r.missionText) || !in.Text(r.ownerText) || !ReadNumbers(in, r)) {
            return refuse("owned record " + std::to_string(i) + " runs past the end");
        }
    }

    uint32_t plain = 0;
    if (!in.U32(plain) || plain > in.Remaining() / sizeof(MapPlainRecord)) {
        return refuse("the plain record count does not fit the entry");
    }
    out.plainRecords.resize(plain);
    for (uint32_t i = 0; i < plain; ++i) {
        // These records have a fixed 16 bytes, so the count test already covers the reads.
        ReadNumbers(in, out.plainRecords[i]);
    }

    const size_t block = static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * sizeof(MapCellRecord);
    out.cells = in.Take(block);
    if (!out.cells) {
        return refuse("the cell block of " + Size(h.width, h.height) + " cells runs past the end (" +
                      std::to_string(in.Remaining()) + " of " + std::to_string(block) + " bytes)");
    }
    return 1;
}
