// The snapshot's accept loop and the plays it forks.
#include "Snapshot.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace snapshot {

namespace {
sockaddr_un Address(const std::string& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // The struct starts zeroed and the copy leaves its last byte alone, so the path always ends in
    // a null.
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    return a;
}

// One play in the forked copy: the frames asked for, then the end or a new snapshot.
void Play(GameProcess& game, int connection, int listenFd, int lifeline, const std::string& dir) {
    // Only the paused process accepts plays. A copy that held this socket open would keep the
    // address connectable after that process had gone.
    close(listenFd);
    // Reads until the client ends its side. Malformed text gives a discarded value instead of
    // throwing, fails the object test below, and is answered with no states.
    const nlohmann::json request = nlohmann::json::parse(ReadAll(connection), nullptr, false);
    nlohmann::json states = nlohmann::json::array();
    const bool ok = request.is_object() && request.contains("script") && game.SetScript(request["script"]);
    if (ok)
        for (const auto& f : request["frames"]) {
            game.RunTo(f.get<int>(), request.value("untilResult", false));
            states.push_back(game.Observe().ToJson());
        }
    // The copy's clock started at the fork.
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const nlohmann::json answer = {{"states", std::move(states)}, {"cpu", static_cast<double>(cpu.tv_sec) + 1e-9 * static_cast<double>(cpu.tv_nsec)}};
    const int keep = ok ? request.value("keep", -1) : -1;
    // The new socket listens before the answer goes out, so a client that has read the answer can
    // connect at once. A failed Listen just lets the copy end.
    const int kept = keep >= 0 ? Listen(SocketPath(dir, keep)) : -1;
    WriteAll(connection, answer.dump());
    close(connection);
    if (kept >= 0) Serve(game, kept, lifeline, dir);
    // Ends the copy without running exit handlers or flushing stdio buffers inherited through the
    // fork.
    _exit(0);
}
}  // namespace

std::string SocketPath(const std::string& dir, int id) { return dir + "/s" + std::to_string(id); }

int Listen(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A socket file left at this path would make bind fail.
    unlink(path.c_str());
    const sockaddr_un a = Address(path);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || listen(fd, 128) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int Connect(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_un a = Address(path);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& text) {
    // A write may take only part of the text, so the loop goes on from the first unsent byte.
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    return text;
}

void Serve(GameProcess& game, int listenFd, int lifeline, const std::string& dir) {
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {lifeline, POLLIN, 0}};
        // An interrupted poll leaves nothing to act on, so it is simply repeated.
        if (poll(fds, 2, -1) < 0) continue;
        // Poll reports a hang-up even though only POLLIN was asked for, so the pipe's closing
        // shows here.
        if (fds[1].revents) _exit(0);  // the solver has gone
        if (!(fds[0].revents & POLLIN)) continue;
        const int connection = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // The request is read in the copy, but a quit is seen here: peek at it.
        char head[16] = {};
        // Peeking leaves the bytes in the socket, so the copy's ReadAll still gets the whole
        // request.
        const ssize_t n = recv(connection, head, sizeof head - 1, MSG_PEEK | MSG_WAITALL);
        if (n > 0 && std::strncmp(head, "{\"quit\"", 7) == 0) {
            close(connection);
            _exit(0);
        }
        // The copy runs on in its own memory, so the game here stays at its paused frame for the
        // next play.
        const pid_t child = fork();
        if (child == 0) Play(game, connection, listenFd, lifeline, dir);
        // While this descriptor stayed open, the client would not see the answer end when the copy
        // closes its own.
        close(connection);
    }
}

}  // namespace snapshot
