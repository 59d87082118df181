#pragma once
// How texts the user compares are made comparable: the ASCII letters A to Z
// taken without regard to case (Å and å stay different), and every text in
// its composed form, so that a name copied from a Mac, which spells "Ä" as
// "A" and a combining diaeresis, equals the typed "Ä".
#include <QString>
#include <QStringView>

// The ASCII letters of text in lower case, every other character as it is.
QString FoldAscii(QStringView text);
// text in Unicode's composed normal form (NFC).
QString Composed(const QString& text);
