#pragma once
// What a command that changes files will do, file by file, before it does
// anything: one row per file with the file, what it is now, what it becomes
// and whether it changes. The preview window shows the rows, the command line
// prints them; carrying out the plan changes exactly the rows it says.
#include <QString>
#include <vector>

enum class PlanStatus {
  Changes,    // the file changes as the row says
  Unchanged,  // the file already is what the command would make it
  Skipped,    // the command leaves the file alone; Reason says why
  Conflict,   // the new name is taken, another file would get it too, or it is too long
};

struct PlanRow {
  QString File;     // the file's full path, as the program holds it (platform/NativeNames.h)
  QString Now;      // what it is now, as a person reads it: the name, or the tag fields that change
  QString Becomes;  // what it becomes, in the same words
  PlanStatus Status = PlanStatus::Unchanged;
  QString Reason;  // for Skipped and Conflict: why, in the words of the failure report
};

// The status as the preview and the command line show it: "Ändras",
// "Oförändrad", "Hoppas över: …", "Krock: …".
QString PlanStatusText(const PlanRow& row);
// The same as one lower-case ASCII word for machines (JSON): "changes",
// "unchanged", "skipped", "conflict".
const char* PlanStatusCode(PlanStatus status);
