// The call list: the engine's modules, then the game's, lowest floor first.
#include "GameComponents.h"

#include "editor/RegisterEditor.h"
#include "front_end/RegisterFrontEnd.h"
#include "game_flow/RegisterGameFlow.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/camera_rig/RegisterCameraRig.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/puppet/RegisterPuppet.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/RegisterUi.h"
#include "platform/video/RegisterVideo.h"
#include "player/RegisterPlayer.h"
#include "result/RegisterResult.h"
#include "services/RegisterServices.h"
#include "stage_objects/RegisterStageObjects.h"

// Runs one registration function per module in a fixed sequence. Because these are plain calls,
// the order is the one written here, whereas static initialisers spread over several source files
// would have no guaranteed order between them. A new module needs its own call in this list.
void RegisterAllComponents() {
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterCameraRigComponents();
    engine::RegisterPuppetComponents();
    engine::RegisterAudioComponents();
    engine::RegisterVideoComponents();

    // The game's modules start here, after the engine's eight; a new one belongs in this group,
    // placed above those that build on it.
    RegisterServicesComponents();
    RegisterGameFlowComponents();
    RegisterPlayerComponents();
    RegisterStageObjectsComponents();
    RegisterResultComponents();
    RegisterFrontEndComponents();
    RegisterEditorComponents();
}
