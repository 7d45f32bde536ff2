// The window definition table: binding, copy and the lookup by name.
#include "data/WindowDefineTable.h"

#include "core/PathName.h"

// Reads the window definitions into memory and finds them by name. The constructor starts the
// load, CopyCurrentRow turns the recordset's bound fields into one new row, and FindByName walks
// the finished rows. Both of these methods use currentRow, so a search changes which row is
// current.
WindowDefineTableClass* theWindowDefineTable = nullptr;

std::string WindowDefineDaoClass::DatabasePath()
{
    return DatabasePaths().GetData2Path();
}

void WindowDefineDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Long(fx, "[WindowId]", windowId);
    DFX_Text(fx, "[WindowName]", windowName);
    DFX_Long(fx, "[WindowType]", windowType);
    DFX_Long(fx, "[StartX]", startX);
    DFX_Long(fx, "[StartY]", startY);
    DFX_Long(fx, "[XSize]", xSize);
    DFX_Long(fx, "[YSize]", ySize);
    DFX_Long(fx, "[RowNumber]", rowNumber);
    DFX_Bool(fx, "[Moveable]", moveable);
    DFX_Bool(fx, "[Sizeable]", sizeable);
    DFX_Long(fx, "[Reserved1]", reserved1);
    DFX_Long(fx, "[Reserved2]", reserved2);
}

WindowDefineTableClass::WindowDefineTableClass(int32_t tableNumber) : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

void WindowDefineTableClass::CopyCurrentRow()
{
    const WindowDefineDaoClass& d = *recordset;
    // The fields are filled through r while Append below takes currentRow, so both must be the
    // same object. The four saved fields are not assigned here, because the table has no columns
    // for them.
    WindowDefineClass& r = *NewRow();
    r.WindowId = d.windowId;
    r.WindowName = d.windowName;
    r.WindowType = d.windowType;
    r.StartX = d.startX;
    r.StartY = d.startY;
    r.XSize = d.xSize;
    r.YSize = d.ySize;
    r.RowNumber = d.rowNumber;
    r.Moveable = d.moveable;
    r.Sizeable = d.sizeable;
    r.Reserved1 = d.reserved1;
    r.Reserved2 = d.reserved2;
    // Keyed by the number of rows read before it, not by "[WindowId]".
    Append(currentRow);
}

WindowDefineClass* WindowDefineTableClass::FindByName(std::string name)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        // The key is the running number given at load, so the loop follows load order, and a
        // number without a row is skipped.
        WindowDefineClass* row = static_cast<WindowDefineClass*>(ObjectListClass::Find(i));
        if (!row) {
            continue;
        }
        // Set before the comparison, so a failed search leaves the last row visited as the current
        // one; with no rows it stays unchanged.
        currentRow = row;
        if (row->WindowName == name) {
            return row;
        }
    }
    return nullptr;
}
