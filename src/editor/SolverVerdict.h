// The solver's verdict on a saved stage, worked out by the stage solver in a child process so that
// editing never waits for it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace editor {

class SolverVerdict {
public:
    ~SolverVerdict();

    // Starts solving stage `stage` as saved under the assets folder, and when it clears, grading its
    // clear with the model person; a run still going is stopped.
    void Start(int stage, const std::string& assetsFolder);
    // Takes the result when the run has ended; call every frame.
    void Poll();
    // One line for the panel: "Solver: ...", or empty before the first run.
    const std::string& Line() const { return line_; }

    // The verdict in a line of the solver's output ("stage 3: 2 jumps, ..." or "stage 3: no clear ...").
    static std::string FromOutput(const std::string& output);
    // The person clear rate in the solver's --person output.
    static std::string PersonFromOutput(const std::string& output);

private:
    void Stop();
    bool Spawn(std::vector<std::string> args);  // the solver with these arguments, as child_

    pid_t child_ = -1;
    std::string workDir_;
    std::string outputFile_;
    std::string line_;
    std::string proof_, assets_, verdict_;
    int stage_ = 0;
    bool person_ = false;  // the model person's run is the one going
};

}  // namespace editor
