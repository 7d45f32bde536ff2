// The 52 game messages that the machines of a network game exchange: their layouts,
// written once here, with the packing and the bounds-checked decoding that the senders
// and the dispatchers of the network session use.
//
// Wire format: little-endian numbers, fields one after the other without gaps; offset 0 is
// the u32 code. A message that can be queued into a turn bundle holds its own total length
// at offset 4 (the bundle is walked by it). Texts are bytes ending in a zero byte, in the
// code they were typed in, with their length + 1 in a u16 field before them; the text
// follows the fixed fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The codes: hexadecimal with decimal-looking digits (no 0x110).
enum GameMessageCode : uint32_t {
    MsgLobbyChat = 0x44,
    MsgReady = 0x55,
    MsgGameSettings = 0x66,
    MsgTurnHeader = 0x77,
    MsgSlotInfoRequest = 0x80,
    MsgSlotInfo = 0x85,
    MsgBoxSelect = 0x90,
    MsgClick = 0x91,
    MsgBuildItemClick = 0x92,
    MsgBuildItemCancel = 0x93,
    MsgPlaceBuilding = 0x94,
    MsgCursorPosition = 0x95,
    MsgCancelPlacement = 0x96,
    MsgAirDrop = 0x97,
    MsgCancelTarget = 0x98,
    MsgRepairModeOn = 0x99,
    MsgRepairModeOff = 0x100,
    MsgSellModeOn = 0x101,
    MsgSellModeOff = 0x102,
    MsgEndForAll = 0x103,
    MsgPlayerDefeated = 0x104,
    MsgAttackPosition = 0x105,
    MsgStoreGroup = 0x106,
    MsgRecallGroup = 0x107,
    MsgScatter = 0x108,
    MsgSelectAllUnits = 0x109,
    MsgSelectAllInfantry = 0x111,
    MsgSelectAllVehicles = 0x112,
    MsgSelectAllAircraft = 0x113,
    MsgSelectAllShips = 0x114,
    MsgGameSpeed = 0x115,
    MsgReturnToLobby = 0x116,
    MsgSelectSameKind = 0x117,
    MsgSelectInView = 0x118,
    MsgDeselectAll = 0x119,
    MsgDeselectAt = 0x120,
    MsgBoxSelectAdd = 0x121,
    MsgToggleSelect = 0x122,
    MsgStarted = 0x123,
    MsgFirstAck = 0x124,
    MsgResendRequest = 0x125,
    MsgFirstAckQuery = 0x126,
    MsgSecondAck = 0x127,
    MsgSecondAckQuery = 0x128,
    MsgChat = 0x129,
    MsgWaypoint = 0x130,
    MsgPatrol = 0x131,
    MsgStop = 0x132,
    MsgHold = 0x133,
    MsgAttackMove = 0x134,
    MsgTeamChoice = 0x135,
    MsgAllianceState = 0x136,
};

// One field after the code. Length, Zero8, Eight and TextLength are filled by the packer
// and not handed out by the decoder; the others are the message's values, in order.
enum class FieldKind : uint8_t {
    Length,     // u32 total length of the message
    Zero8,      // 8 bytes of zero
    Eight,      // u8 8 (a payload size nobody reads)
    TextLength, // u16 text length + 1; the text follows the fixed fields
    U8,
    I16,
    U16,
    I32,
    U32,
};

// How a message travels: queued into the turn bundle, straight to all or to one player,
// both (queued, and straight to the players already out of the game), or never sent.
enum class MessageWay : uint8_t { Queued, ToAll, ToOne, QueuedAndToInactive, NeverSent };

// When a dispatcher acts on a message: always, only while the game runs (the session's
// game-running flag is 1), only while the network set-up screen exists, or never.
enum class MessageGate : uint8_t { Always, GameRunning, SetUpScreen, Ignored };

struct MessageLayout {
    uint32_t code;
    const char* name;
    uint16_t size; // the fixed fields with the code; without a text, the whole message
    MessageWay way;
    MessageGate direct; // DispatchMessage: received straight
    MessageGate bundle; // DispatchBundleMessage: taken from a turn bundle
    bool ends;          // DispatchMessage answers 1 after it (with the conditions of each)
    uint8_t fieldCount;
    FieldKind fields[7];
};

constexpr int kMaxMessageValues = 6;

// Every message, by code. The comment of each row gives the offsets of its fields.
namespace message_layout {
using F = FieldKind;
using W = MessageWay;
using G = MessageGate;
constexpr F L = F::Length;

inline constexpr MessageLayout kTable[] = {
    // 4 u16 L; 6 text
    {MsgLobbyChat, "MsgLobbyChat", 6, W::ToAll, G::SetUpScreen, G::SetUpScreen, false, 1, {F::TextLength}},
    {MsgReady, "MsgReady", 4, W::ToAll, G::Always, G::Always, true, 0, {}},
    // 4 u32 mission; 8 u32 start corner; 12 u32 start units; 16 u32 start money;
    // 20 u32 scenario (map); 24 i16 game speed
    {MsgGameSettings,
     "MsgGameSettings",
     26,
     W::ToAll,
     G::SetUpScreen,
     G::SetUpScreen,
     false,
     6,
     {F::U32, F::U32, F::U32, F::U32, F::U32, F::I16}},
    // 4 u32 36; 8 u32 turn; 12 u32 end flag; 16 u32 bundle length; 20 u32 half frame rate;
    // 24 zero x 8; 32 u32 random seed
    {MsgTurnHeader,
     "MsgTurnHeader",
     36,
     W::Queued,
     G::Always,
     G::Always,
     true,
     7,
     {L, F::U32, F::U32, F::U32, F::U32, F::Zero8, F::U32}},
    {MsgSlotInfoRequest, "MsgSlotInfoRequest", 4, W::ToOne, G::Always, G::Always, false, 0, {}},
    // 4 u8 8; 5 u32 player id; 9 u16 army item id; 11 u16 colour item id
    {MsgSlotInfo,
     "MsgSlotInfo",
     13,
     W::ToAll,
     G::SetUpScreen,
     G::SetUpScreen,
     false,
     4,
     {F::Eight, F::U32, F::U16, F::U16}},
    // 4 u32 24; 8 i32 drag start x; 12 i32 drag start y; 16 i32 cursor x; 20 i32 cursor y
    {MsgBoxSelect,
     "MsgBoxSelect",
     24,
     W::Queued,
     G::GameRunning,
     G::GameRunning,
     false,
     5,
     {L, F::I32, F::I32, F::I32, F::I32}},
    // 4 u32 16; 8 i32 cursor x; 12 i32 cursor y
    {MsgClick, "MsgClick", 16, W::Queued, G::GameRunning, G::GameRunning, false, 3, {L, F::I32, F::I32}},
    // 4 u32 12; 8 i16 category; 10 i16 kind id
    {MsgBuildItemClick,
     "MsgBuildItemClick",
     12,
     W::Queued,
     G::GameRunning,
     G::GameRunning,
     false,
     3,
     {L, F::I16, F::I16}},
    {MsgBuildItemCancel,
     "MsgBuildItemCancel",
     12,
     W::Queued,
     G::GameRunning,
     G::GameRunning,
     false,
     3,
     {L, F::I16, F::I16}},
    // 4 u32 24; 8 i32 cursor x; 12 i32 cursor y; 16 i32 cell column; 20 i32 cell row
    {MsgPlaceBuilding,
     "MsgPlaceBuilding",
     24,
     W::Queued,
     G::GameRunning,
     G::GameRunning,
     false,
     5,
     {L, F::I32, F::I32, F::I32, F::I32}},
    // 4 u32 24; 8 i32 cell column; 12 i32 cell row; 16 i32 x; 20 i32 y
    {MsgCursorPosition,
     "MsgCursorPosition",
     24,
     W::NeverSent,
     G::GameRunning,
     G::GameRunning,
     false,
     5,
     {L, F::I32, F::I32, F::I32, F::I32}},
    // 4 u32 8
    {MsgCancelPlacement, "MsgCancelPlacement", 8, W::Queued, G::GameRunning, G::GameRunning, false, 1, {L}},
    // 4 u32 16; 8 i32 cell column; 12 i32 cell row
    {MsgAirDrop, "MsgAirDrop", 16, W::Queued, G::GameRunning, G::GameRunning, false, 3, {L, F::I32, F::I32}},
    {MsgCancelTarget, "MsgCancelTarget", 8, W::Queued, G::GameRunning, G::GameRunning, false, 1, {L}},
    {MsgRepairModeOn, "MsgRepairModeOn", 8, W::Queued, G::GameRunning, G::GameRunning, false, 1, {L}},
    {MsgRepairModeOff, "MsgRepairModeOff", 8, W::Queued, G::GameRunning, G::GameRunning, false, 1, {L}},
    {MsgSellModeOn, "MsgSellModeOn", 8, W::Queued, G::GameRunning, G::GameRunning, false, 1, {L}},
    {MsgSellModeOff, "MsgSellModeOff", 8, W::Queued, G::GameRunning, G::GameRunning, false, 1, {L}},
    {MsgEndForAll, "MsgEndForAll", 4, W::NeverSent, G::Always, G::Always, true, 0, {}},
    // 4 u32 length; 8 u16 name length + 1; 10 i32 side code; 14 u8 colour; 15 name
    {MsgPlayerDefeated,
     "MsgPlayerDefeated",
     15,
     W::QueuedAndToInactive,
     G::Always,
     G::Always,
     true,
     4,
     {L, F::TextLength, F::I32, F::U8}},
    // 4 u32 16; 8 i32 cursor x; 12 i32 cursor y
    {MsgAttackPosition,
     "MsgAttackPosition",
     16,
     W::Queued,
     G::Always,
     G::Always,
     false,
     3,
     {L, F::I32, F::I32}},
    // 4 u32 10; 8 i16 group 0-3
    {MsgStoreGroup, "MsgStoreGroup", 10, W::Queued, G::Always, G::Always, false, 2, {L, F::I16}},
    {MsgRecallGroup, "MsgRecallGroup", 10, W::Queued, G::Always, G::Always, false, 2, {L, F::I16}},
    {MsgScatter, "MsgScatter", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    {MsgSelectAllUnits, "MsgSelectAllUnits", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    {MsgSelectAllInfantry, "MsgSelectAllInfantry", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    {MsgSelectAllVehicles, "MsgSelectAllVehicles", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    {MsgSelectAllAircraft, "MsgSelectAllAircraft", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    {MsgSelectAllShips, "MsgSelectAllShips", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    // 4 u32 10; 8 i16 game speed
    {MsgGameSpeed, "MsgGameSpeed", 10, W::Queued, G::GameRunning, G::Always, false, 2, {L, F::I16}},
    // as MsgPlayerDefeated
    {MsgReturnToLobby,
     "MsgReturnToLobby",
     15,
     W::ToAll,
     G::Always,
     G::Always,
     true,
     4,
     {L, F::TextLength, F::I32, F::U8}},
    {MsgSelectSameKind, "MsgSelectSameKind", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    // 4 u32 24; 8 i32 first column; 12 i32 first row; 16 i32 last column; 20 i32 last row
    {MsgSelectInView,
     "MsgSelectInView",
     24,
     W::Queued,
     G::Always,
     G::Always,
     false,
     5,
     {L, F::I32, F::I32, F::I32, F::I32}},
    {MsgDeselectAll, "MsgDeselectAll", 8, W::Queued, G::Always, G::Always, false, 1, {L}},
    // 4 u32 16; 8 i32 x; 12 i32 y
    {MsgDeselectAt, "MsgDeselectAt", 16, W::NeverSent, G::Always, G::Always, false, 3, {L, F::I32, F::I32}},
    // as MsgBoxSelect
    {MsgBoxSelectAdd,
     "MsgBoxSelectAdd",
     24,
     W::Queued,
     G::GameRunning,
     G::GameRunning,
     false,
     5,
     {L, F::I32, F::I32, F::I32, F::I32}},
    // 4 u32 16; 8 i32 cursor x; 12 i32 cursor y
    {MsgToggleSelect,
     "MsgToggleSelect",
     16,
     W::Queued,
     G::GameRunning,
     G::GameRunning,
     false,
     3,
     {L, F::I32, F::I32}},
    {MsgStarted, "MsgStarted", 4, W::ToAll, G::Always, G::Always, true, 0, {}},
    // 4 u32 turn number (no length: these are only ever sent straight)
    {MsgFirstAck, "MsgFirstAck", 8, W::ToOne, G::GameRunning, G::Ignored, true, 1, {F::U32}},
    {MsgResendRequest, "MsgResendRequest", 8, W::ToOne, G::GameRunning, G::Ignored, true, 1, {F::U32}},
    {MsgFirstAckQuery, "MsgFirstAckQuery", 8, W::NeverSent, G::GameRunning, G::Ignored, true, 1, {F::U32}},
    {MsgSecondAck, "MsgSecondAck", 8, W::ToOne, G::GameRunning, G::Ignored, true, 1, {F::U32}},
    {MsgSecondAckQuery, "MsgSecondAckQuery", 8, W::NeverSent, G::GameRunning, G::Ignored, true, 1, {F::U32}},
    // 4 u32 length; 8 u16 L; 10 text
    {MsgChat, "MsgChat", 10, W::Queued, G::Ignored, G::Always, false, 2, {L, F::TextLength}},
    // 4 u32 20; 8 u32 point-list state (1 first, 2 further, 3 finish); 12 i32 x; 16 i32 y
    {MsgWaypoint, "MsgWaypoint", 20, W::Queued, G::Ignored, G::Always, false, 4, {L, F::U32, F::I32, F::I32}},
    // 4 u32 16; 8 i32 cursor x; 12 i32 cursor y
    {MsgPatrol, "MsgPatrol", 16, W::Queued, G::Ignored, G::Always, false, 3, {L, F::I32, F::I32}},
    {MsgStop, "MsgStop", 8, W::Queued, G::Ignored, G::Always, false, 1, {L}},
    {MsgHold, "MsgHold", 8, W::Queued, G::Ignored, G::Always, false, 1, {L}},
    {MsgAttackMove, "MsgAttackMove", 16, W::Queued, G::Ignored, G::Always, false, 3, {L, F::I32, F::I32}},
    // 4 u32 16; 8 u32 the other player's id; 12 u32 1 allied, 0 not
    {MsgTeamChoice, "MsgTeamChoice", 16, W::Queued, G::Ignored, G::Always, false, 3, {L, F::U32, F::U32}},
    // 4 u32 20; 8 u32 player A's id; 12 u32 player B's id; 16 u32 1 when A counts B as ally
    {MsgAllianceState,
     "MsgAllianceState",
     20,
     W::Queued,
     G::Ignored,
     G::Always,
     false,
     4,
     {L, F::U32, F::U32, F::U32}},
};
} // namespace message_layout

inline constexpr const auto& kMessageLayouts = message_layout::kTable;
inline constexpr size_t kMessageCount = sizeof(kMessageLayouts) / sizeof(kMessageLayouts[0]);

// The fixed size of a layout from its fields, to check the sizes written in the table.
constexpr size_t FieldBytes(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Length:
    case FieldKind::I32:
    case FieldKind::U32:
        return 4;
    case FieldKind::Zero8:
        return 8;
    case FieldKind::Eight:
    case FieldKind::U8:
        return 1;
    case FieldKind::TextLength:
    case FieldKind::I16:
    case FieldKind::U16:
        return 2;
    }
    return 0;
}
constexpr bool LayoutSizesAgree()
{
    for (const MessageLayout& m : kMessageLayouts) {
        size_t size = 4;
        for (int i = 0; i < m.fieldCount; ++i) {
            size += FieldBytes(m.fields[i]);
        }
        if (size != m.size) {
            return false;
        }
    }
    return true;
}
static_assert(kMessageCount == 52, "52 game messages");
static_assert(LayoutSizesAgree(), "every layout's size is the sum of its fields");

// A code as it is written ("0x91"), for reports.
std::string MessageCodeText(uint32_t code);
// The layout of a code; null for a code outside the table.
const MessageLayout* FindMessageLayout(uint32_t code);
// True when the layout has a text after its fixed fields.
bool HasText(const MessageLayout& layout);
// The number of values a layout hands out (its fields but the filled ones).
int CountValues(const MessageLayout& layout);

// A decoded message: its values in layout order (16-bit fields widened with their sign,
// unsigned fields kept as their bit pattern) and its text.
struct GameMessageFields {
    uint32_t code = 0;
    int32_t values[kMaxMessageValues] = {};
    std::string text;

    int32_t I(int i) const { return values[i]; }
    uint32_t U(int i) const { return static_cast<uint32_t>(values[i]); }
};

// Packs a message of the table: the values in layout order, the text (up to its first zero
// byte) for a message that has one. Empty for an unknown code or a wrong count of values.
std::vector<uint8_t> PackMessage(uint32_t code, std::initializer_list<int32_t> values,
                                 const std::string& text = {});

// Decodes a message received in `size` bytes. False, with the reason in `why`, for fewer than
// 4 bytes, an unknown code, fewer bytes than the layout's fixed fields, or a text length
// that runs past the bytes received. Bytes after the layout are not read. A text is copied
// up to its first zero byte and never beyond its length or the data.
bool DecodeMessage(const uint8_t* data, size_t size, GameMessageFields& out, std::string* why);

// The checks of values from the wire that the handlers make before they use them.
bool IsGroupNumber(int32_t group);     // 0..3
bool IsStartCorner(int32_t corner);    // 0..7
bool IsStartUnitCount(int32_t units);  // 1..6
bool IsStartMoney(int32_t money);      // 0..9900
bool IsGameSpeed(int32_t speed);       // -10..10
bool IsSlotItemId(int32_t id);         // 0..7: the army and colour items of a lobby row
bool IsPointListState(uint32_t state); // 1..3
// A point inside a map of width x height pixels (or cells).
bool IsInsideMap(int32_t x, int32_t y, int32_t width, int32_t height);
// Moves a corner of a rectangle onto the map's nearest cell (or pixel); false when the map
// has no extent.
bool ClampToMap(int32_t& x, int32_t& y, int32_t width, int32_t height);
