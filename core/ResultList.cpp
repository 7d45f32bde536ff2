// The result list.
#include "core/ResultList.h"

// Publishes the current result list and returns its head through an unchecked cast, so it may hold
// only result records.
ResultListClass* theResultList = nullptr;

void ResultListClass::Build() {}

ResultRecordClass* ResultListClass::GetFirstRecord() const
{
    return static_cast<ResultRecordClass*>(GetHead());
}
