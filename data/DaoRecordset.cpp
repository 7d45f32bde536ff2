// The database and recordset base classes.
#include "data/DaoRecordset.h"

#include "core/PathName.h"
#include "platform/Files.h"

#include <utility>

// Opens game databases and reads their tables record by record into the members of a recordset. A
// session keeps one open database per path, so recordsets made within it can share connections. A
// recordset's DoFieldExchange serves two passes: Open runs it to collect column names, and Fetch
// runs it to read the values by position. The order of calls is Open, then MoveFirst, then
// MoveNext until the query is at its end. Methods that can fail return 0, and those of a recordset
// leave the reason in its error text.
int DaoDatabaseClass::Open(const std::string& gamePath)
{
    return connection.Open(platform::NativePath(gamePath)) ? 1 : 0;
}

namespace {

// The innermost living session, or null when there is none.
DaoSessionClass* theDaoSession = nullptr;

} // namespace

// Remembers the session that was current, so sessions can be nested; they must end in the reverse
// order of their making for the chain to stay right.
DaoSessionClass::DaoSessionClass() : previous_(theDaoSession)
{
    theDaoSession = this;
}

// Deletes the databases that Get handed out, so no recordset may use one of them after this.
DaoSessionClass::~DaoSessionClass()
{
    for (auto& [path, database] : databases_) {
        delete database;
    }
    theDaoSession = previous_;
}

// Paths are compared as exact text, so two spellings of one file give two databases. The result is
// never null: a database that could not be opened is kept and returned as well.
DaoDatabaseClass* DaoSessionClass::Get(const std::string& gamePath)
{
    for (auto& [path, database] : databases_) {
        if (path == gamePath) {
            return database;
        }
    }
    auto* database = new DaoDatabaseClass;
    database->Open(gamePath);
    databases_.emplace_back(gamePath, database);
    return database;
}

DaoSessionClass* DaoSessionClass::Current()
{
    return theDaoSession;
}

namespace {

// Binds the column, or reads it into `value` with `read` when fetching.
template <class T, class Read>
void Exchange(DaoFieldExchangeClass* fx, const char* column, DaoFieldType type, T& value, Read read)
{
    // The binding pass touches neither the query nor the value, so fx needs no query then.
    if (fx->operation == DaoFieldExchangeClass::BindColumns) {
        fx->columns.push_back(DaoColumn{column, type});
        return;
    }
    // Counts the calls, so the third DFX call reads column 2. After a failed read the later calls
    // still count but leave their values alone.
    const int i = fx->index++;
    if (!fx->failed && !read(*fx->query, i, value)) {
        fx->failed = 1;
    }
}

} // namespace

void DFX_Short(DaoFieldExchangeClass* fx, const char* column, int16_t& value)
{
    Exchange(fx, column, DaoFieldType::Short, value,
             [](platform::DbQuery& q, int i, int16_t& v) { return q.ReadShort(i, v); });
}

void DFX_Long(DaoFieldExchangeClass* fx, const char* column, int32_t& value)
{
    Exchange(fx, column, DaoFieldType::Long, value,
             [](platform::DbQuery& q, int i, int32_t& v) { return q.ReadLong(i, v); });
}

void DFX_Byte(DaoFieldExchangeClass* fx, const char* column, uint8_t& value)
{
    Exchange(fx, column, DaoFieldType::Byte, value,
             [](platform::DbQuery& q, int i, uint8_t& v) { return q.ReadByte(i, v); });
}

void DFX_Bool(DaoFieldExchangeClass* fx, const char* column, int32_t& value)
{
    Exchange(fx, column, DaoFieldType::Bool, value,
             [](platform::DbQuery& q, int i, int32_t& v) { return q.ReadBool(i, v); });
}

void DFX_Text(DaoFieldExchangeClass* fx, const char* column, std::string& value)
{
    // Makes room once, before any record is read; 255 is a starting capacity and does not limit
    // the text.
    if (fx->operation == DaoFieldExchangeClass::BindColumns) {
        value.reserve(255);
    }
    Exchange(fx, column, DaoFieldType::Text, value,
             [](platform::DbQuery& q, int i, std::string& v) { return q.ReadText(i, v); });
}

// Learns the columns by running the derived class's own DoFieldExchange. A negative fieldCount is
// taken as 0, because as a size_t it would ask for a huge reserve.
std::vector<DaoColumn> DaoRecordsetClass::BoundColumns()
{
    DaoFieldExchangeClass fx;
    fx.operation = DaoFieldExchangeClass::BindColumns;
    fx.columns.reserve(static_cast<size_t>(fieldCount > 0 ? fieldCount : 0));
    DoFieldExchange(&fx);
    return fx.columns;
}

// Can be called again on an open recordset, as it closes first. It loads no record into the
// members; MoveFirst does that.
int DaoRecordsetClass::Open()
{
    Close();
    error.clear();
    const std::vector<DaoColumn> columns = BoundColumns();
    std::vector<std::string> names;
    names.reserve(columns.size());
    for (const DaoColumn& c : columns) {
        names.emplace_back(c.name);
    }
    if (!database) {
        error = "database is not open";
        return 0;
    }
    if (!query.OpenTable(database->connection, GetDefaultSQL(), std::move(names))) {
        error = query.ErrorText();
        return 0;
    }
    open = true;
    return 1;
}

// At the end of the table this also returns 1 and leaves the members as they were, so a loop must
// test for the end and not rely on the result.
int DaoRecordsetClass::Fetch()
{
    if (query.IsEOF()) {
        return 1;
    }
    DaoFieldExchangeClass fx;
    fx.operation = DaoFieldExchangeClass::Fetch;
    fx.query = &query;
    DoFieldExchange(&fx);
    if (fx.failed) {
        error = query.ErrorText();
        query.Close();
        return 0;
    }
    return 1;
}

int DaoRecordsetClass::MoveFirst()
{
    if (!open) {
        error = "the recordset is not open";
        return 0;
    }
    if (!query.MoveFirst()) {
        error = query.ErrorText();
        return 0;
    }
    return Fetch();
}

int DaoRecordsetClass::MoveNext()
{
    if (!open) {
        error = "the recordset is not open";
        return 0;
    }
    if (!query.MoveNext()) {
        error = query.ErrorText();
        return 0;
    }
    return Fetch();
}

void DaoRecordsetClass::Close()
{
    query.Close();
    open = false;
}

// The fallback is built on the first call, which makes this usable before thePathName is set. The
// result may refer to *thePathName, so do not keep it beyond that object's life.
const PathNameClass& DatabasePaths()
{
    static const PathNameClass standIn;
    return thePathName ? *thePathName : standIn;
}
