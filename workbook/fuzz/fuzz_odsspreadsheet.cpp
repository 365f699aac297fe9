/*
 * Fuzzes the ODS reader, trapping whenever OdsFuzzChecks::spreadsheet reports a failed check.
 */
#include "workbook/tests/odsfuzzchecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (!OdsFuzzChecks::spreadsheet(data, size))
        __builtin_trap();
    return 0;
}
