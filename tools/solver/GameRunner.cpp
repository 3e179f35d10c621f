// The first snapshot is forked from the loaded game; requests go out `jobs` at a time.
#include "GameRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "Snapshot.h"

namespace fs = std::filesystem;

GameRunner::GameRunner(int stage, int jobs, std::string workDir, std::string assetsDir)
    : jobs_(std::max(1, jobs)), workDir_(std::move(workDir)) {
    fs::create_directories(workDir_);
    signal(SIGPIPE, SIG_IGN);  // a play that died answers nothing
    game_ = std::make_unique<GameProcess>(stage, assetsDir, workDir_ + "/data");
    if ((error_ = game_->error())) return;
    int pipeFds[2];
    // The socket is made before the fork, so its path exists before the first request, even if the
    // child has not run yet.
    const int listenFd = snapshot::Listen(snapshot::SocketPath(workDir_, kStart));
    if (listenFd < 0 || pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = "cannot make the solver's sockets in " + workDir_;
        return;
    }
    start_ = fork();
    if (start_ == 0) {
        // The child must drop its copy of the write end, or its read end would never see
        // end-of-file when the parent closes the lifeline or dies.
        close(pipeFds[1]);
        signal(SIGCHLD, SIG_IGN);  // the plays end on their own
        snapshot::Serve(*game_, listenFd, pipeFds[0], workDir_);
    }
    close(listenFd);
    close(pipeFds[0]);
    lifeline_ = pipeFds[1];
    snapshotFrames_[kStart] = 0;
}

GameRunner::~GameRunner() {
    // Release erases the entry it is given, so the loop takes begin() afresh instead of advancing
    // an iterator that is no longer valid.
    for (auto it = snapshotFrames_.begin(); it != snapshotFrames_.end(); it = snapshotFrames_.begin()) Release(it->first);
    // Closed before the wait below, so the start process sees its lifeline end even if the quit
    // request did not reach it.
    if (lifeline_ >= 0) close(lifeline_);
    if (start_ > 0) waitpid(start_, nullptr, 0);
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(workDir_, ec);
}

void GameRunner::Release(int snapshot) {
    // Forgotten first, whether or not the connection succeeds: later requests from it are refused,
    // and the destructor's loop always gets shorter.
    snapshotFrames_.erase(snapshot);
    const int fd = snapshot::Connect(snapshot::SocketPath(workDir_, snapshot));
    if (fd < 0) return;
    snapshot::WriteAll(fd, "{\"quit\":true}");
    close(fd);
}

std::vector<Outcome> GameRunner::Run(const std::vector<Play>& plays) {
    std::vector<Request> requests;
    for (const Play& p : plays) requests.push_back({p.script ? *p.script : p.plan.Script(), {p.frames}, p.from, p.keep, p.untilResult});
    std::vector<Outcome> out;
    // A play without an answer gives a default Outcome, so results stay in step with `plays`.
    for (std::vector<Outcome>& answer : Serve(requests)) out.push_back(answer.empty() ? Outcome{} : answer.back());
    return out;
}

std::vector<Outcome> GameRunner::Track(const LaunchPlan& plan, const std::vector<int>& frames, int from) {
    std::vector<Outcome> out = Serve({Request{plan.Script(), frames, from, -1, false}}).front();
    // A short answer is padded with default outcomes, so entry i still belongs to frames[i].
    out.resize(frames.size());
    return out;
}

// Keeps up to jobs_ connections open and gathers their answers as they arrive. Plays may finish in
// any order; the stored index puts each answer in its request's place.
std::vector<std::vector<Outcome>> GameRunner::Serve(const std::vector<Request>& requests) {
    std::vector<std::vector<Outcome>> out(requests.size());
    struct Running {
        size_t index;
        int fd;
        int fromFrame;
        std::string answer;
    };
    std::vector<Running> running;
    size_t next = 0;
    while (next < requests.size() || !running.empty()) {
        while (next < requests.size() && static_cast<int>(running.size()) < jobs_) {
            const Request& r = requests[next];
            const auto from = snapshotFrames_.find(r.from);
            // A play can only go forward: a snapshot at frame 300 cannot show frame 250. The first
            // frame is tested as the earliest and the last one is used below as the latest, so
            // `frames` must be in rising order. A snapshot kept by a play of this same batch is
            // known only once that play has finished.
            const int fd = from == snapshotFrames_.end() || r.frames.empty() || r.frames.front() < from->second
                               ? -1
                               : snapshot::Connect(snapshot::SocketPath(workDir_, r.from));
            if (fd >= 0) {
                const nlohmann::json request = {{"script", r.script},
                                                {"frames", r.frames},
                                                {"keep", r.keep},
                                                {"untilResult", r.untilResult}};
                snapshot::WriteAll(fd, request.dump());
                // Ends the request for the reader while this side stays open to receive the
                // answer.
                shutdown(fd, SHUT_WR);
                running.push_back({next, fd, from->second, {}});
                ++playsRun_;
            }
            // A refused request is passed over too, and its result stays empty.
            ++next;
        }
        // When the last requests were all refused, poll would wait forever on an empty list.
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        // Backwards, so that erasing an entry leaves fds[i] and running[i] matched for those still
        // to be visited.
        for (size_t i = running.size(); i-- > 0;) {
            if (!fds[i].revents) continue;
            char buf[65536];
            const ssize_t n = read(running[i].fd, buf, sizeof buf);
            // An answer may come in several pieces; it is parsed only once the read reports the
            // end or an error.
            if (n > 0) {
                running[i].answer.append(buf, static_cast<size_t>(n));
                continue;
            }
            const Request& r = requests[running[i].index];
            // Parsing without exceptions: a cut-off answer is not an object, so it leaves the
            // result empty.
            const nlohmann::json answer = nlohmann::json::parse(running[i].answer, nullptr, false);
            if (answer.is_object() && answer.contains("states")) {
                for (const auto& o : answer["states"]) out[running[i].index].push_back(Outcome::FromJson(o));
                playSeconds_ += answer.value("cpu", 0.0);
            }
            // Counts only the frames played after the snapshot: from 300 to a last state at 420
            // adds 120.
            if (!out[running[i].index].empty()) framesRun_ += std::max(0, out[running[i].index].back().frame - running[i].fromFrame);
            // The kept snapshot is recorded only when every requested frame was answered.
            if (r.keep >= 0 && out[running[i].index].size() == r.frames.size()) snapshotFrames_[r.keep] = r.frames.back();
            close(running[i].fd);
            running.erase(running.begin() + static_cast<long>(i));
        }
    }
    return out;
}
