// The promo video rotation.
#include "services/CMVideoPlayer.h"

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"

using namespace engine;

// Plays a list of clips in rotation on the object's video player. Start hooks the player's loop
// event and begins clip 0; each loop end raises m_PlayCount through VideoPlayEnd, which calls
// PlayCM for the next clip once LoopCount is reached. The handler holds a Ref and tests it before
// use.
void CMVideoPlayer::Start() {
    m_VideoPlayer = gameObject().GetComponent<VideoPlayer>();
    if (m_VideoPlayer) {
        Ref<CMVideoPlayer> self(this);
        m_VideoPlayer->AddLoopPointReached([self](VideoPlayer& source) {
            if (self) self->VideoPlayEnd(source);
        });
    }
    if (!m_CMDatas.empty()) PlayCM(0);
    else gameObject().SetActive(false);
}

// Does not check the range, so callers must pass a valid index.
void CMVideoPlayer::PlayCM(int no) {
    if (no == m_cmNo) return;
    if (!m_VideoPlayer) return;
    m_VideoPlayer->Stop();
    m_cmNo = no;
    m_PlayCount = 0;
    m_VideoPlayer->clip = m_CMDatas[static_cast<size_t>(no)].video;
    // Looping lets one clip play repeatedly while its loop ends are counted.
    m_VideoPlayer->isLooping = true;
    m_VideoPlayer->playOnAwake = true;
    m_VideoPlayer->Play();
}

void CMVideoPlayer::VideoPlayEnd(VideoPlayer&) {
    // With three clips, 2 is followed by 0. A lone clip yields its own index, so PlayCM returns
    // early and it simply loops on.
    if (++m_PlayCount >= LoopCount) PlayCM(m_cmNo + 1 < static_cast<int>(m_CMDatas.size()) ? m_cmNo + 1 : 0);
}

void CMVideoPlayer::OpenAppLink() {
    if (m_cmNo < 0 || m_cmNo >= static_cast<int>(m_CMDatas.size())) return;
    CMData& data = m_CMDatas[static_cast<size_t>(m_cmNo)];
    // Every clip therefore opens the same app.
    data.AndoridPackageName = Android_ID;
    const std::string url = "market://details?id=" + data.AndoridPackageName;
    if (App* app = App::Current()) app->OpenURL(url);
    else Debug::Log("CMVideoPlayer: no way to open " + url);
}

void CMVideoPlayer::CMData::Fields(engine::FieldList<CMData>& f) {
    f("video", &CMData::video);
    f("iOSAppID", &CMData::iOSAppID);
    f("AndoridPackageName", &CMData::AndoridPackageName);
}

void CMVideoPlayer::Fields(engine::FieldList<CMVideoPlayer>& f) {
    f("m_CMDatas", &CMVideoPlayer::m_CMDatas);
    f("LoopCount", &CMVideoPlayer::LoopCount);
    f("m_cmNo", &CMVideoPlayer::m_cmNo);
    f("m_PlayCount", &CMVideoPlayer::m_PlayCount);
    f("IOS_ID", &CMVideoPlayer::IOS_ID);
    f("Android_ID", &CMVideoPlayer::Android_ID);
}
