// A game paused at a frame, as a process serving plays that continue it. Each play is a forked
// copy of the paused process (copy-on-write: no reload and no replay of the frames before), which
// answers the states it was asked for and then ends, or stays paused as a new snapshot.
//   request: {"script": [...the whole input script...], "frames": [f, ...], "keep": id or -1,
//             "untilResult": true to stop early where the attempt ends}
//            or {"quit": true}
//   answer:  {"states": [outcome at each frame, ...], "cpu": the play's CPU seconds}
// Requests come on a Unix socket in `dir` named by the snapshot's id.
#pragma once

#include <string>

#include "GameProcess.h"

namespace snapshot {

std::string SocketPath(const std::string& dir, int id);
// A listening socket at the path, or -1.
int Listen(const std::string& path);
// A connection to the snapshot, or -1 when it is gone.
int Connect(const std::string& path);
bool WriteAll(int fd, const std::string& text);
std::string ReadAll(int fd);

// Serves until told to quit or until `lifeline` (a pipe whose writer is the solver) closes.
[[noreturn]] void Serve(GameProcess& game, int listenFd, int lifeline, const std::string& dir);

}  // namespace snapshot
