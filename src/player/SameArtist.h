#pragma once
// The files of a folder by the same artist as one of them, for playing them
// as a list. A file's artist is the one of its tags (the ID3v2 artist whole,
// else the ID3v1 one), else the part of its name before the first " - ".
// Artists are compared as the search compares texts (core/TextFold.h). No
// widgets here.
#include <QString>
#include <QStringList>

// The artist of the file at path (UTF-8); empty when neither a tag nor the
// name gives one.
QString ArtistOf(const QString& path);

// The full paths of the MP3 files among Entries (names in Folder) whose
// artist equals Selected's, Selected included, in list order; none when
// Selected has no artist.
QStringList SameArtistPaths(const QString& Folder, const QStringList& Entries, const QString& Selected);
