#pragma once
// Cold rounds read the measured files from the disk. Only those files are
// made cold: dropping the whole page cache would send every other program
// (a build beside) back to the disk at the same moment, and the cold figures
// would measure its reads as well as ours.
#include <string>
#include <vector>

// Whether this process may make files cold (root); false with the reason.
bool MayDropPageCache(std::string& why);

// Writes back dirty pages, drops the files' cached pages, then the kernel's
// cached folder entries and file records that hold no pages (the files'
// own, now that their pages are gone; those of files still cached stay), so
// the next open and read of each file goes to the disk. The disk's cached
// folder and record blocks may stay. When it cannot, the bench stops with
// the reason rather than print a warm figure as a cold one.
void DropPageCache(const std::vector<std::string>& files);
