#pragma once
// Whether the player runs, in the role that looking for the player's main
// window had: a process of this user runs the player's executable. A player
// that is a script (its first bytes "#!") runs as its interpreter, with the
// script's path among the interpreter's first arguments; that counts too.
#include <QString>

class PlayerWindow {
 public:
  // player: the full path of the player's executable. False when it does not
  // exist or no process of this user runs it.
  static bool Exists(const QString& player);
};
