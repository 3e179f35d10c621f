// The stage being edited: a stage template's data with the editor's operations on it and an undo
// stack. Knows nothing of scenes or input, so it can be tested alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/StagePieces.h"
#include "platform/storage/JsonReader.h"

namespace editor {

// A mover's pattern and parameters (the fields of its CBlockMove).
struct MoverSettings {
    std::string type = "Horizontal";  // "Vertical", "Horizontal", "Circle", "Move_WithRotation", "Rotation"
    float speed = 2.4f;               // seconds per travel or lap; degrees per frame for Rotation
    float straightMin = -2.0f;
    float straightMax = 2.0f;
    float circleRadius = 2.0f;
    std::string rotation = "Left";
};

// The jump thresholds of the stage's mission.
struct MissionThresholds {
    int star1 = 4;  // most jumps for the mission to count as cleared (one star)
    int star2 = 3;
    int star3 = 2;
};

class StageModel {
public:
    // A fresh stage named "StageN" with the backdrop wall and floor of `base`, its own mission and
    // no pieces but one grab block and the goal.
    static StageModel NewStage(int number, const StageModel& base);
    // Takes a stage template's data; none when it is not one object.
    static std::optional<StageModel> FromJson(engine::Json root);
    // Reads a stage file; none with `error` set when it cannot be read.
    static std::optional<StageModel> Read(const std::string& path, std::string& error);
    // Writes the stage file in the stage files' layout; false with `error` set on failure.
    bool Write(const std::string& path, std::string& error) const;

    const engine::Json& Data() const { return root_; }
    std::string Text() const;  // the file's text

    // The pieces are the template's top-level children; "wall" and "floor" are kept but not pieces.
    int Count() const;
    PieceKind Kind(int index) const;
    const std::string& Name(int index) const;
    float X(int index) const;
    float Y(int index) const;
    float RotationZ(int index) const;
    bool IsPiece(int index) const;
    // A mover without a box of its own that carries its block round (a wheel).
    bool IsWheel(int index) const;
    // The topmost piece whose box holds (x, y) on the play plane, or -1.
    int PieceAt(float x, float y) const;

    // Edits; each one is a step of the undo stack. Invalid indices change nothing and answer false.
    int Place(PieceKind kind, float x, float y);  // the new piece's index (-1 for Other)
    bool Move(int index, float x, float y);
    bool Rotate(int index, float degrees);  // turns about z by `degrees`
    bool Delete(int index);
    // Sets a mover's pattern and parameters. A block that moves itself becomes a wheel (a centre
    // that carries the block round) for "Circle", and a wheel of one block becomes a block that moves
    // itself again for a straight pattern; a wheel of several blocks takes only "Circle" and "Rotation".
    bool SetMover(int index, const MoverSettings& settings);
    std::optional<MoverSettings> Mover(int index) const;
    // The pattern after the mover's current one, in the order the editor offers them; "" for no mover.
    std::string NextPattern(int index) const;
    bool SetMission(const MissionThresholds& thresholds);
    MissionThresholds Mission() const;

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // Rounds a coordinate to the grid.
    static float Snap(float value, float grid);

private:
    explicit StageModel(engine::Json root) : root_(std::move(root)) {}
    engine::Json& Child(int index);
    const engine::Json& Child(int index) const;
    // The piece's own CBlockMove entry (added over its template's when it has none); null for a
    // piece that does not move.
    engine::Json* OwnMover(int index);
    // The pattern's fields, and only those, on the piece's mover.
    void WriteMover(int index, const MoverSettings& settings);
    // The block and its wheel exchanged; the piece keeps its index, name and place.
    void WrapInWheel(int index);
    bool UnwrapWheel(int index);
    void Remember();
    std::string FreeName(PieceKind kind) const;

    engine::Json root_;
    std::vector<engine::Json> undo_, redo_;
};

}  // namespace editor
