#pragma once

#include <QString>

#include <optional>

namespace quorindale {

// Whether the running user may keep files in `folder` without taking
// anything from another user: the folder, or the nearest folder above it
// that exists, must belong to the running user, and a home folder that
// does not exist is not made. A game run as root with a player's HOME
// (sudo keeps it) would otherwise leave the player's folders and files
// owned by root, and the player's own runs unable to save. Why not, in a
// line for stderr, or nullopt when the user may.
std::optional<QString> whyNotOurs(const QString& folder);

// Makes the folder and the missing ones above it when the user may keep
// files there (whyNotOurs); a folder made here belongs to the running user.
bool makeOwnFolder(const QString& folder);

} // namespace quorindale
