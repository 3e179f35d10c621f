// The solver's verdict on a saved stage, worked out by the stage solver in a child process so that
// editing never waits for it.
#pragma once

#include <sys/types.h>

#include <string>

namespace editor {

class SolverVerdict {
public:
    ~SolverVerdict();

    // Starts solving stage `stage` as saved under the assets folder; a run still going is stopped.
    void Start(int stage, const std::string& assetsFolder);
    // Takes the result when the run has ended; call every frame.
    void Poll();
    // One line for the panel: "Solver: ...", or empty before the first run.
    const std::string& Line() const { return line_; }

    // The verdict in a line of the solver's output ("stage 3: 2 jumps, ..." or "stage 3: no clear ...").
    static std::string FromOutput(const std::string& output);

private:
    void Stop();

    pid_t child_ = -1;
    std::string workDir_;
    std::string outputFile_;
    std::string line_;
};

}  // namespace editor
