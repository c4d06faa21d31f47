/*
 * Takes a non-blocking exclusive flock on a file in the save folder and keeps its descriptor open,
 * since closing it drops the lock.
 */
#include "engine/store/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

const char* const LOCK_NAME = "progress.lock";

namespace {
int g_lockFd = -1;
}

SaveFolderLock::Result SaveFolderLock::acquire(const std::string& folder, std::string& problem) {
    // A lock this process already holds would make its own second flock fail, so it goes first.
    release();
    const std::string path = folder + LOCK_NAME;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);   // a lock file left in a folder now read-only
    if (fd < 0) {
        problem = path + ": " + std::strerror(errno);
        return Result::UNLOCKABLE;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close() may change errno.
        const int error = errno;
        close(fd);
        problem = path + ": " + std::strerror(error);
        return error == EWOULDBLOCK ? Result::TAKEN : Result::UNLOCKABLE;
    }
    g_lockFd = fd;
    return Result::HELD;
}

void SaveFolderLock::release() {
    if (g_lockFd < 0) return;
    close(g_lockFd);
    g_lockFd = -1;
}

}   // namespace eng
