#pragma once
#include <string>

#include "dxf/DxfRecords.h"

// Every record array as one JSON object of arrays, one record a line.
std::string DumpRecordArrays(const DxfRecordArrays& arrays);
