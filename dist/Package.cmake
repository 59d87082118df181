# The Debian package, made by `cpack` in a build tree (scripts/package). Its
# library dependencies come from dpkg-shlibdeps, not from this file.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvanta-quindle)
set(CPACK_PACKAGE_VENDOR Morvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUINDLE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so not found by dpkg-shlibdeps: the desktop's default player is
# asked through xdg-mime (without it the program runs with no player), and
# Qt's own dialog texts come in Swedish from Qt's catalogue (without it they
# stay partly English).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
# The first line is the synopsis, the rest the extended description (CPack
# indents it and marks the empty line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "keep a collection of MP3 files in order
Morvanta Quindle lists a folder's MP3 and WMA files and tells which carry
ID3v1 or ID3v2 tags and which names lack the form Artist - Title. It shows
a file's tag and MPEG stream facts, writes ID3v1 tags from names, renames
files from their tags, fixes the capitalisation of names, edits one file's
tag, and moves, renames and deletes files. Its user interface is in Swedish.

The package also holds quindle-info, which prints what the program reads
from MP3 and WMA files as JSON.")
include(CPack)
