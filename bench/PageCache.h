#pragma once
#include <string>

// Writes back dirty pages and drops the page cache, so the next reads come
// from the disk. Needs root; false with the reason when it cannot.
bool DropPageCache(std::string& why);
