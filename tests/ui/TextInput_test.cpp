// The text engine and the edit box: two-set Hangul composition into Johab, the edit keys,
// the buffer limit, the dot filter and the file-name filter. Keys are fed one a frame, as
// the main window hands them out (theCharCode, theKeyCode), with Shift held through the
// platform's key state.
#include "core/Globals.h"
#include "media/FontManager.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "ui/EditBox.h"
#include "ui/TextInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A Johab syllable from its three code values (initial 1, medial 2 and final 1 are the
// fills): 1 iiiii mmmmm fffff.
constexpr uint16_t J(uint16_t initial, uint16_t medial, uint16_t final)
{
    return static_cast<uint16_t>(0x8000 | initial << 10 | medial << 5 | final);
}

// Code values of the jamo the cases use (the key code less 0x80, 0xa0 or 0xc0).
constexpr uint16_t kFill = 1;
constexpr uint16_t kMedialFill = 2;
constexpr uint16_t iG = 2, iGG = 3, iN = 4, iD = 5, iR = 7, iH = 20; // ㄱ ㄲ ㄴ ㄷ ㄹ ㅎ
constexpr uint16_t iB = 9, iNg = 13;                                 // ㅂ ㅇ
constexpr uint16_t mA = 3, mO = 13, mWa = 14, mI = 29;               // ㅏ ㅗ ㅘ ㅣ
constexpr uint16_t fN = 5, fR = 9, fRG = 10, fNone = kFill;          // ㄴ ㄹ ㄺ

// The bytes of Johab syllables and ASCII, high byte first.
std::string Bytes(std::initializer_list<uint16_t> codes)
{
    std::string out;
    for (const uint16_t c : codes) {
        if (c & 0x8000) {
            out += static_cast<char>(c >> 8);
            out += static_cast<char>(c & 0xff);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    char part[4];
    for (const char c : bytes) {
        std::snprintf(part, sizeof part, "%02x ", static_cast<unsigned>(static_cast<uint8_t>(c)));
        out += part;
    }
    return out;
}

void SetShift(bool down)
{
    platform::PostEvent(
        {down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, platform::kVkShift, 1, 0});
    platform::PumpEvents();
}

constexpr int32_t kVkLeft = 0x25;
constexpr int32_t kVkRight = 0x27;
constexpr int32_t kVkInsert = 0x2D;
constexpr int32_t kVkDelete = 0x2E;

// Feeds typed keys one a frame: a character is the frame's character; '<' Backspace, '>'
// Enter, '{' and '}' the cursor keys, '#' Delete, '%' Insert, '~' Shift+Space, a capital
// the letter with Shift held.
class Typist {
public:
    explicit Typist(std::function<int()> frame) : frame_(std::move(frame)) {}

    // The frames' answers, in order.
    std::vector<int> Type(const std::string& keys)
    {
        std::vector<int> answers;
        for (const char k : keys) {
            int32_t vk = 0;
            int32_t c = 0;
            bool shift = false;
            switch (k) {
            case '<':
                c = 8;
                break;
            case '>':
                c = 13;
                break;
            case '{':
                vk = kVkLeft;
                break;
            case '}':
                vk = kVkRight;
                break;
            case '#':
                vk = kVkDelete;
                break;
            case '%':
                vk = kVkInsert;
                break;
            case '~':
                c = ' ';
                shift = true;
                break;
            default:
                c = static_cast<uint8_t>(k);
                shift = k >= 'A' && k <= 'Z';
                break;
            }
            if (shift) {
                SetShift(true);
            }
            theCharCode = c;
            theKeyCode = vk;
            answers.push_back(frame_());
            if (shift) {
                SetShift(false);
            }
        }
        return answers;
    }

private:
    std::function<int()> frame_;
};

class TextInput : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetInputState(); }
    void TearDown() override
    {
        TextInputClass::ClearKeys();
        platform::ResetInputState();
    }
};

// --- Composition, through the engine on a buffer of 20 bytes (19 of text) ---

struct CompositionCase {
    const char* name;
    const char* keys;
    int32_t english;
    int32_t dotAllowed;
    std::string text;   // the buffer after the keys (zero-terminated)
    uint16_t composing; // the syllable still being composed, 0 for none
    int entered;        // 1 when the last key ended the input
};

// The expected syllables are written out from the Johab code values, so each case can be
// checked against the layout and the composition tables by hand.
const CompositionCase kCompositionCases[] = {
    // ㅎ ㅏ ㄴ: one syllable, still open, over its two reserved bytes.
    {"Han", "gks", 0, 1, "  ", J(iH, mA, fN), 0},
    {"HanEntered", "gks>", 0, 1, Bytes({J(iH, mA, fN)}), 0, 1},
    // The vowel takes the final on to the next syllable.
    {"HaNa", "gksk", 0, 1, Bytes({J(iH, mA, fNone)}) + "  ", J(iN, mA, fNone), 0},
    // ㄱ ㄱ ㅏ: the double initial.
    {"Kka", "rrk>", 0, 1, Bytes({J(iGG, mA, fNone)}), 0, 1},
    // A third ㄱ cannot join ㄲ: it starts the next syllable.
    {"KkThenK", "rrr", 0, 1, Bytes({J(iGG, kMedialFill, fNone)}) + "  ", J(iG, kMedialFill, fNone), 0},
    // With Shift, r is ㄲ at once.
    {"ShiftedKka", "Rk>", 0, 1, Bytes({J(iGG, mA, fNone)}), 0, 1},
    // ㄱ ㅗ ㅏ: the compound vowel; a following ㅣ stands alone on the initial fill.
    {"Gwa", "rhk>", 0, 1, Bytes({J(iG, mWa, fNone)}), 0, 1},
    {"GwaThenI", "rhkl>", 0, 1, Bytes({J(iG, mWa, fNone), J(kFill, mI, fNone)}), 0, 1},
    // ㄷ ㅏ ㄹ ㄱ: the compound final; the vowel after it takes only its second part.
    {"Dalg", "ekfr", 0, 1, "  ", J(iD, mA, fRG), 0},
    {"DalGa", "ekfrk>", 0, 1, Bytes({J(iD, mA, fR), J(iG, mA, fNone)}), 0, 1},
    // Backspace inside a syllable takes its last jamo only.
    {"BackspaceTakesTheFinal", "gks<", 0, 1, "  ", J(iH, mA, fNone), 0},
    {"BackspaceThenAnotherFinal", "gkr<s>", 0, 1, Bytes({J(iH, mA, fN)}), 0, 1},
    // After the last jamo the reserved bytes go too.
    {"BackspaceEmptiesTheSyllable", "gk<<", 0, 1, "", 0, 0},
    // Backspace after a stored syllable takes both its bytes.
    {"BackspaceAfterASyllable", "gks {<", 0, 1, " ", 0, 0},
    // A space ends the syllable over its reserved bytes and follows it.
    {"SpaceEndsTheSyllable", "gks qh>", 0, 1, Bytes({J(iH, mA, fN), ' ', J(iB, mO, fNone)}), 0, 1},
    // A digit ends it too, stored in front of the reserved bytes; Enter cuts them off.
    {"DigitAfterASyllable", "gks1>", 0, 1, Bytes({J(iH, mA, fN), '1'}), 0, 1},
    // The dot filter: a swallowed '.' does nothing, not even repeat what came before.
    {"DotSwallowedInEnglish", "a.b>", 1, 0, "ab", 0, 1},
    {"DotSwallowedInsideASyllable", "gk.s>", 0, 0, Bytes({J(iH, mA, fN)}), 0, 1},
    {"DotAllowed", "a.b>", 1, 1, "a.b", 0, 1},
    // English mode stores letters as typed.
    {"English", "Hello>", 1, 1, "Hello", 0, 1},
    // Shift+Space switches to Hangul (and back).
    {"SwitchToHangul", "a~dk>", 1, 1, Bytes({'a', J(iNg, mA, fNone)}), 0, 1},
    // Enter with the cursor moved into the text ends the text at the cursor.
    {"EnterInsideTheText", "gksrkdk{>", 0, 1, Bytes({J(iH, mA, fN)}), 0, 1},
    // Backspace at the start of the text takes nothing (the character after the cursor
    // stays).
    {"BackspaceAtTheStart", "ab{{<>", 1, 1, "ab", 0, 1},
    // Delete takes the character at the cursor; Right steps over a whole syllable.
    {"DeleteAtTheCursor", "abc{{#>", 1, 1, "ac", 0, 1},
    {"RightOverASyllable", "gks1{{}#>", 0, 1, Bytes({J(iH, mA, fN)}), 0, 1},
    // Overwriting half a syllable leaves a space in its other half.
    {"OverwriteCutsASyllable", "gks{{%~x>", 0, 1, "x ", 0, 1},
    {"OverwriteInEnglish", "abc{{%x>", 1, 1, "axc", 0, 1},
};

void PrintTo(const CompositionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Composition : public TextInput, public ::testing::WithParamInterface<CompositionCase> {};

TEST_P(Composition, KeysMakeTheText)
{
    const CompositionCase& c = GetParam();
    TextInputClass engine(1, c.english, c.dotAllowed);
    char buffer[20] = {};
    Typist typist([&] { return engine.HandleKeys(10, 10, buffer, 19); });
    const std::vector<int> answers = typist.Type(c.keys);
    EXPECT_EQ(Hex(std::string(buffer)), Hex(c.text));
    EXPECT_EQ(engine.ComposingSyllable(), c.composing);
    EXPECT_EQ(answers.back(), c.entered);
    for (size_t i = 0; i + 1 < answers.size(); ++i) {
        EXPECT_EQ(answers[i], 0) << "only the last key may end the input";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Composition, ::testing::ValuesIn(kCompositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The codes the engine composes are the Johab codes of the font manager's conversion
// table, which was made independently from KS C 5601.
TEST_F(TextInput, ComposedSyllablesAreTheJohabOfTheirKsCodes)
{
    TextInputClass engine(1, 0, 1);
    char buffer[20] = {};
    Typist typist([&] { return engine.HandleKeys(10, 10, buffer, 19); });
    typist.Type("gksrmf rhkekfrk>");
    EXPECT_EQ(FontManagerClass::JohabStringToKs(buffer), platform::Utf8ToKsc("한글 과달가"));
}

TEST_F(TextInput, StopsWhereTheNextCharacterWouldLeaveNoRoomForTheZero)
{
    TextInputClass engine(1, 1, 1);
    char buffer[21];
    std::fill(std::begin(buffer), std::end(buffer), '\x7f');
    buffer[0] = 0;
    Typist typist([&] { return engine.HandleKeys(10, 10, buffer, 19); });
    typist.Type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(std::string(buffer), "abcdefghijklmnopqrs");
    EXPECT_EQ(buffer[19], 0);
    EXPECT_EQ(buffer[20], '\x7f') << "nothing past the buffer";
}

TEST_F(TextInput, SyllablesStopTwoBytesBeforeTheLimit)
{
    // While a syllable is composed its two reserved bytes count against the 19 bytes of
    // text, so the ninth syllable cannot be stored and is dropped: eight fit.
    TextInputClass engine(1, 0, 1);
    char buffer[20] = {};
    Typist typist([&] { return engine.HandleKeys(10, 10, buffer, 19); });
    typist.Type("gkgkgkgkgkgkgkgkgkgk>");
    std::string expected;
    for (int i = 0; i < 8; ++i) {
        expected += Bytes({J(iH, mA, fNone)});
    }
    EXPECT_EQ(Hex(buffer), Hex(expected));
}

TEST_F(TextInput, FlushStoresTheSyllableBeingComposed)
{
    TextInputClass engine(1, 1, 1);
    char buffer[20] = {};
    Typist typist([&] { return engine.HandleKeys(10, 10, buffer, 19); });
    typist.Type("ab~gks");
    engine.Flush(buffer);
    // "ab" typed in English, then Hangul: the syllable goes over its reserved bytes.
    EXPECT_EQ(Hex(buffer), Hex(Bytes({'a', 'b', J(iH, mA, fN)})));
    EXPECT_EQ(engine.idle, 1u);
}

// --- The edit box ---

class EditBox : public TextInput {};

TEST_F(EditBox, TakesKeysOnlyWithTheFocus)
{
    EditBoxClass box(10, 10, 100, 20, 20, 1, 1, 1);
    Typist typist([&] { return box.HandleKeys(); });
    typist.Type("ab>");
    EXPECT_EQ(box.enteredText, "");
    box.focus = 1;
    const std::vector<int> answers = typist.Type("ab>");
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(box.enteredText, "ab");
    EXPECT_EQ(box.keyBuffer[0], 0) << "the key buffer is zeroed for the next input";
}

TEST_F(EditBox, ATwentyByteBoxHoldsNineteenBytes)
{
    EditBoxClass box(10, 10, 100, 20, 20, 1, 1, 1);
    box.focus = 1;
    Typist typist([&] { return box.HandleKeys(); });
    typist.Type("abcdefghijklmnopqrstuvwxyz>");
    EXPECT_EQ(box.enteredText, "abcdefghijklmnopqrs");
}

TEST_F(EditBox, ClearStartsTheNextInputAtTheStart)
{
    EditBoxClass box(10, 10, 100, 20, 20, 1, 1, 1);
    box.focus = 1;
    Typist typist([&] { return box.HandleKeys(); });
    typist.Type("abc");
    box.Clear();
    EXPECT_EQ(box.focus, 0);
    box.focus = 1;
    typist.Type("d>");
    // Left at its old cursor the engine would write past the zeroed text: "" was entered.
    EXPECT_EQ(box.enteredText, "d");
}

TEST_F(EditBox, GetTextFinishesTheInputUnderWay)
{
    EditBoxClass box(10, 10, 100, 20, 20, 1, 0, 1);
    EXPECT_EQ(box.GetText(), "") << "idle: the last entered text";
    box.focus = 1;
    Typist typist([&] { return box.HandleKeys(); });
    typist.Type("gks");
    EXPECT_EQ(Hex(box.GetText()), Hex(Bytes({J(iH, mA, fN)})));
    EXPECT_EQ(box.keyBuffer[0], 0);
    EXPECT_EQ(box.engine->idle, 1u);
}

TEST_F(EditBox, TypeTextTypesAsIfByKeys)
{
    EditBoxClass box(10, 10, 100, 20, 8, 0, 1, 0);
    box.TypeText("save1.sav");
    EXPECT_EQ(box.focus, 0);
    // The dot is swallowed; seven bytes fit the 8-byte box.
    EXPECT_EQ(box.GetText(), "save1sa");
}

TEST_F(EditBox, FileNamesKeepToOneComponent)
{
    EditBoxClass box(10, 10, 100, 20, 20, 0, 1, 1);
    box.SetFileNameOnly(1);
    box.focus = 1;
    Typist typist([&] { return box.HandleKeys(); });
    typist.Type("a/b\\c\x7f"
                "d..e>");
    EXPECT_EQ(box.enteredText, "abcd..e");
}

TEST_F(EditBox, FileNamesAreNeverTheFolderOrItsParent)
{
    EditBoxClass box(10, 10, 100, 20, 20, 0, 1, 1);
    box.SetFileNameOnly(1);
    box.focus = 1;
    Typist typist([&] { return box.HandleKeys(); });
    for (const char* name : {"..>", ".>"}) {
        typist.Type("x>");
        ASSERT_EQ(box.enteredText, "x");
        typist.Type(name);
        EXPECT_EQ(box.enteredText, "") << name;
    }
    typist.Type("...>");
    EXPECT_EQ(box.enteredText, "...") << "a name of three dots stays one component";
    typist.Type("..");
    EXPECT_EQ(box.GetText(), "") << "nor when the input is taken unfinished";
}

TEST_F(EditBox, FileNamesRefuseSyllablesWithASeparatorByte)
{
    // ㄱ ㅔ ㅍ (겦) is Johab 0x895C: its second byte is a backslash.
    static_assert(J(iG, 10, 28) == 0x895C, "the syllable's bytes");
    EditBoxClass box(10, 10, 100, 20, 20, 1, 0, 1);
    box.SetFileNameOnly(1);
    box.focus = 1;
    Typist typist([&] { return box.HandleKeys(); });
    typist.Type("rpv rk>");
    for (const char c : box.enteredText) {
        EXPECT_NE(c, '\\') << Hex(box.enteredText);
    }
    EXPECT_NE(box.enteredText.find(Bytes({J(iG, mA, fNone)})), std::string::npos) << Hex(box.enteredText);
}

struct NameCase {
    const char* name;
    std::string text;
    int safe;
};

const NameCase kNameCases[] = {
    {"Plain", "save1", 1},
    {"Hangul", Bytes({J(iH, mA, fN), J(iG, mA, fNone)}), 1},
    {"Empty", "", 0},
    {"Dot", ".", 0},
    {"DotDot", "..", 0},
    {"DotsInside", "a..b", 1},
    {"Slash", "a/b", 0},
    {"Backslash", "a\\b", 0},
    {"ControlByte", "a\tb", 0},
    {"Delete", "a\x7f", 0},
    {"TrailByteBackslash", Bytes({0x895C}), 0},
    {"LoneLeadByte", "ab\xc7", 0},
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileName, IsOneSafeComponent)
{
    EXPECT_EQ(IsSafeFileName(GetParam().text.c_str()), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileName, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
