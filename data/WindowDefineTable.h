// The window definition table "[Window]" of "Data2.rsc" (table number 1): the rows are
// numbered 0, 1, 2, ... in load order and found by their window name.
#pragma once

#include "data/DataTable.h"
#include "data/WindowDefine.h"

// Recordset of "[Window]" (12 columns).
class WindowDefineDaoClass : public DaoRecordsetClass {
public:
    explicit WindowDefineDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 12; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[Window]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int32_t windowId = 0;
    std::string windowName;
    int32_t windowType = 0, startX = 0, startY = 0, xSize = 0, ySize = 0, rowNumber = 0;
    int32_t moveable = 0, sizeable = 0, reserved1 = 0, reserved2 = 0;
};

class WindowDefineTableClass : public PlainTableClass<WindowDefineClass, WindowDefineDaoClass> {
public:
    explicit WindowDefineTableClass(int32_t tableNumber);
    ~WindowDefineTableClass() override = default;
    void CopyCurrentRow();

    // The first row, in row-number order, whose WindowName equals the name byte for byte;
    // null when none does. The row met last becomes the current row.
    WindowDefineClass* FindByName(std::string name);
};

extern WindowDefineTableClass* theWindowDefineTable;
