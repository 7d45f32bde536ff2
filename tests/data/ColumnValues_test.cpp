// Every kind of stored value as the field exchange reads it into each member type: nulls,
// the edges of each range and one past them, whole and broken reals, texts where numbers
// belong and numbers where texts belong, empty texts, zero bytes, Korean and blobs. A value
// either arrives as written here or the record is refused with exactly this message.
#include "DataTestEnv.h"

#include <cstdint>
#include <string>

namespace {

// "[Edge]": a key and one value column bound with the member type under test.
class EdgeRecordsetClass : public DaoRecordsetClass {
public:
    EdgeRecordsetClass(DaoDatabaseClass* db, DaoFieldType type) : DaoRecordsetClass(db), type(type)
    {
        // Matches the two exchange calls in DoFieldExchange, the key and the value; a column added
        // there has to be counted here too.
        fieldCount = 2;
    }
    std::string GetDefaultDBName() const override { return std::string(); }
    std::string GetDefaultSQL() const override { return "[Edge]"; }
    // The key is exchanged before the value, so a record refused for its value has already
    // delivered its key. The test relies on this when it expects key 2 after a refusal as well.
    void DoFieldExchange(DaoFieldExchangeClass* fx) override
    {
        DFX_Short(fx, "[Key]", key);
        switch (type) {
        case DaoFieldType::Short:
            DFX_Short(fx, "[Value]", s);
            break;
        case DaoFieldType::Long:
            DFX_Long(fx, "[Value]", l);
            break;
        case DaoFieldType::Byte:
            DFX_Byte(fx, "[Value]", b);
            break;
        case DaoFieldType::Bool:
            // A Yes/No value shares the 32-bit member l with Long, which is why Number needs no
            // case of its own for it.
            DFX_Bool(fx, "[Value]", l);
            break;
        case DaoFieldType::Text:
            DFX_Text(fx, "[Value]", text);
            break;
        }
    }

    // The member the value went into, widened.
    int64_t Number() const
    {
        // The switch has to pick the same member as DoFieldExchange does for the type. Long and
        // Bool both end in the default branch; texts are compared through the text member instead.
        switch (type) {
        case DaoFieldType::Short:
            return s;
        case DaoFieldType::Byte:
            return b;
        default:
            return l;
        }
    }

    DaoFieldType type;
    int16_t key = 0;
    int16_t s = -7;
    int32_t l = -7;
    uint8_t b = 7;
    std::string text = "before";
};

struct ValueCase {
    const char* what;
    DaoFieldType type;
    // SQLite converts values to suit a column's declared type: in an Integer column the text "12"
    // would be stored as the number 12, and the exchange would never meet a text. Cases that need
    // a real, a text or a blob to reach a number member therefore declare "Blob".
    const char* declared; // the column's declared type; "Blob" keeps values as bound
    // A default DbValue is the null. Texts with a zero byte inside are built with an explicit
    // length, since a plain literal would end at that zero and the rest would never be stored.
    DbValue stored;
    // For a null or a refused value this is 0: the member is cleared and does not keep the 1 read
    // from the first record. Yes/No values come out as 0 or 1, so 2, -1 and INT64_MAX are all
    // expected as 1.
    int64_t number;      // the member afterwards (numbers)
    // Stored texts are UTF-8 and arrive in the Korean code page: the three bytes EC A7 80 become
    // the two bytes C1 F6. A character without a counterpart there becomes one question mark, and
    // the text ends at its first zero byte, so "ab\0cd" arrives as "ab".
    std::string text;    // the member afterwards (texts)
    // Compared as a whole, not searched for a part. The type named in it is that of the member,
    // not the declared one: a "Blob" column read into a short is refused as Integer. Reals are
    // shown with six decimals, and a long text is cut to its first 40 characters.
    std::string refusal; // empty when the value is read
};

using T = DaoFieldType;

// Records are counted from 1, and the value under test is in the second row. This must stay above
// kCases, whose initializers append to it.
const std::string kAt = "[Edge]: record 2, column [Value]: ";

// clang-format off
const ValueCase kCases[] = {
    {"null short", T::Short, "Integer", DbValue(), 0, "", ""},
    {"null long", T::Long, "Long Integer", DbValue(), 0, "", ""},
    {"null byte", T::Byte, "Byte", DbValue(), 0, "", ""},
    {"null bool", T::Bool, "Yes/No", DbValue(), 0, "", ""},
    {"null text", T::Text, "Text", DbValue(), 0, "", ""},
    {"short max", T::Short, "Integer", 32767, 32767, "", ""},
    {"short min", T::Short, "Integer", -32768, -32768, "", ""},
    {"short above", T::Short, "Integer", 32768, 0, "", kAt + "32768 is not a value of type Integer"},
    {"short below", T::Short, "Integer", -32769, 0, "", kAt + "-32769 is not a value of type Integer"},
    {"long max", T::Long, "Long Integer", INT64_C(2147483647), 2147483647, "", ""},
    {"long min", T::Long, "Long Integer", INT64_C(-2147483648), INT64_C(-2147483648), "", ""},
    {"long above", T::Long, "Long Integer", INT64_C(2147483648), 0, "", kAt + "2147483648 is not a value of type Long Integer"},
    {"byte top", T::Byte, "Byte", 255, 255, "", ""},
    {"byte zero", T::Byte, "Byte", 0, 0, "", ""},
    {"byte above", T::Byte, "Byte", 256, 0, "", kAt + "256 is not a value of type Byte"},
    {"byte below", T::Byte, "Byte", -1, 0, "", kAt + "-1 is not a value of type Byte"},
    {"bool two", T::Bool, "Yes/No", 2, 1, "", ""},
    {"bool minus one", T::Bool, "Yes/No", -1, 1, "", ""},
    {"bool largest", T::Bool, "Yes/No", INT64_MAX, 1, "", ""},
    {"bool zero", T::Bool, "Yes/No", 0, 0, "", ""},
    {"whole real short", T::Short, "Blob", DbValue::OfReal(-12.0), -12, "", ""},
    {"whole real bool", T::Bool, "Blob", DbValue::OfReal(3.0), 1, "", ""},
    {"negative zero bool", T::Bool, "Blob", DbValue::OfReal(-0.0), 0, "", ""},
    {"whole real byte top", T::Byte, "Blob", DbValue::OfReal(255.0), 255, "", ""},
    {"whole real above", T::Short, "Blob", DbValue::OfReal(32768.0), 0, "", kAt + "32768.000000 is not a value of type Integer"},
    {"broken real", T::Long, "Blob", DbValue::OfReal(7.5), 0, "", kAt + "7.500000 is not a value of type Long Integer"},
    {"broken real bool", T::Bool, "Blob", DbValue::OfReal(0.25), 0, "", kAt + "0.250000 is not a value of type Yes/No"},
    {"huge real bool", T::Bool, "Blob", DbValue::OfReal(1e19), 0, "", kAt + "10000000000000000000.000000 is not a value of type Yes/No"},
    {"text short", T::Short, "Blob", "12", 0, "", kAt + "text \"12\" is not a value of type Integer"},
    {"empty text byte", T::Byte, "Blob", "", 0, "", kAt + "text \"\" is not a value of type Byte"},
    {"long text long", T::Long, "Blob", "0123456789012345678901234567890123456789 and more", 0, "",
     kAt + "text \"0123456789012345678901234567890123456789\" is not a value of type Long Integer"},
    {"blob short", T::Short, "Blob", DbValue::OfBlob("\x01\x02"), 0, "", kAt + "a blob is not a value of type Integer"},
    {"blob bool", T::Bool, "Blob", DbValue::OfBlob(""), 0, "", kAt + "a blob is not a value of type Yes/No"},
    {"empty text", T::Text, "Text", "", 0, "", ""},
    {"ascii text", T::Text, "Text", "Earth Tank 2", 0, "Earth Tank 2", ""},
    {"text to its zero", T::Text, "Text", std::string("ab\0cd", 5), 0, "ab", ""},
    {"zero first", T::Text, "Text", std::string("\0cd", 3), 0, "", ""},
    {"korean text", T::Text, "Text", "\xEC\xA7\x80\xEA\xB5\xAC 1", 0, "\xC1\xF6\xB1\xB8 1", ""},
    {"no such character", T::Text, "Text", "a\xF0\x9F\x98\x80" "b", 0, "a?b", ""},
    {"integer as text", T::Text, "Integer", -345, 0, "-345", ""},
    {"real as text", T::Text, "Blob", DbValue::OfReal(1.5), 0, "1.5", ""},
    {"whole real as text", T::Text, "Blob", DbValue::OfReal(2.0), 0, "2.0", ""},
    {"blob text", T::Text, "Blob", DbValue::OfBlob("name"), 0, "", kAt + "a blob is not a value of type Text"},
};
// clang-format on

} // namespace

TEST(ColumnValues, EachValueArrivesOrIsRefusedWithItsMessage)
{
    for (const ValueCase& c : kCases) {
        SCOPED_TRACE(c.what);
        test::DataFolder folder;
        DbWriterClass writer;
        writer.AddTable("[Edge]", {{"[Key]", T::Short}, {"[Value]", c.type, c.declared}});
        // A value that is read without trouble for the type, so a failure can be blamed on the
        // second row. It also leaves 1 or "first" in the member, which shows whether a null or a
        // refusal really clears it. In the Integer column of "integer as text", SQLite keeps
        // "first" as a text because it does not look like a number.
        const DbValue good = c.type == T::Text ? DbValue("first") : DbValue(1);
        ASSERT_TRUE(writer.AddRow("[Edge]", {1, good}));
        ASSERT_TRUE(writer.AddRow("[Edge]", {2, c.stored}));
        folder.Write(1, writer);

        DaoDatabaseClass db;
        ASSERT_EQ(db.Open(folder.Path(1)), 1) << db.GetErrorDescription();
        // Declared after the database it points to, so it is destroyed first.
        EdgeRecordsetClass edge(&db, c.type);
        ASSERT_EQ(edge.Open(), 1) << edge.GetErrorDescription();
        ASSERT_EQ(edge.MoveFirst(), 1) << edge.GetErrorDescription();
        EXPECT_EQ(edge.key, 1);
        // Kept rather than asserted at once, because the expected answer depends on the case; the
        // key is 2 either way.
        const int read = edge.MoveNext();
        EXPECT_EQ(edge.key, 2);
        if (c.refusal.empty()) {
            EXPECT_EQ(read, 1) << edge.GetErrorDescription();
            EXPECT_EQ(edge.IsEOF(), 0);
            // Stepping past the last record is a success that sets the end mark, unlike a refusal,
            // which answers 0 and sets the same mark.
            ASSERT_EQ(edge.MoveNext(), 1);
            EXPECT_EQ(edge.IsEOF(), 1);
        } else {
            EXPECT_EQ(read, 0);
            EXPECT_EQ(edge.GetErrorDescription(), c.refusal);
            EXPECT_EQ(edge.IsEOF(), 1) << "a refused record ends the reading";
        }
        // Checked for refused records too, where the table expects 0 or an empty text.
        if (c.type == T::Text) {
            EXPECT_EQ(edge.text, c.text);
        } else {
            EXPECT_EQ(edge.Number(), c.number);
        }
    }
}
