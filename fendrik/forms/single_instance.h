// One running search program per program folder. The first start for a folder takes a
// lock on a file in it and listens on a local socket named from the folder's path, in
// the user's runtime folder, where no other user can take or block the name; a
// later start for the same folder finds the lock held, asks the running program through
// the socket to bring its search window up when it was started without an argument,
// and ends without touching any file. The lock decides, not the socket: the system
// drops the lock when its program ends, however it ends, while a crashed program leaves
// its socket file behind (the next holder of the lock removes it).
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "platform/file_lock.h"

class QLocalServer;

class SingleInstance : public QObject {
public:
    // Takes the lock of programFolder (with a trailing "/") without waiting.
    explicit SingleInstance(const QString& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // False when another program holds the folder. A folder that refuses the lock file
    // counts as free: such a folder cannot hold the program's pages either, and the
    // program then says what fails.
    bool IsFirst() const { return first_; }
    // Whether this program holds the folder's lock (first, and the folder took the lock).
    bool HoldsLock() const { return locked_; }

    // In the program that holds the folder: calls showSearchWindow for every later start
    // without an argument. False (with a line on stderr) when the socket cannot be set up.
    bool Listen(std::function<void()> showSearchWindow);

    // In a later start: asks the program that holds the folder to bring its search window
    // up, waiting a few seconds for it to listen; false when it could not be reached.
    bool AskToShowSearchWindow() const;

    // The socket's name: "fendrik-" and 16 hex digits of a hash of the folder's canonical
    // path. Socket paths are short (108 bytes) and folder paths need not be; the name is
    // kept short so that a runtime folder of up to 81 bytes still holds it.
    static QString ServerName(const QString& programFolder);
    // The socket's path: ServerName in the user's runtime folder; empty when the user
    // has no runtime folder of their own.
    static QString SocketPath(const QString& programFolder);

private:
    platform::ExclusiveFileLock lock_;
    bool first_ = true;
    bool locked_ = false;
    QString programFolder_;
    QLocalServer* server_ = nullptr;
};
