#pragma once
#include <string>

// Shortest text that reads back as the same double; locale-free.
void AppendShortest(std::string& out, double value);
