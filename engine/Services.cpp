// The process-wide services the platform provides, with harmless defaults
// so that tests and tools can run without setting them up.

#include "engine/AudioEngine.h"
#include "engine/HostBridge.h"
#include "engine/JournalingAudioEngine.h"
#include "engine/JournalingHostBridge.h"
#include "engine/MemorySettingsStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"

namespace eng {

namespace {

RecordingAudioEngine g_defaultAudio;
MemorySettingsStore g_defaultSettings;
RecordingHostBridge g_defaultHost;
SettingsStore *g_settings = &g_defaultSettings;
// The game reaches the platform's audio engine and host through these, so
// that a replay's dump can show what it asked of them.
JournalingAudioEngine g_audio( &g_defaultAudio );
JournalingHostBridge g_host( &g_defaultHost );

} // namespace

AudioEngine &Audio() {
	return g_audio;
}

void SetAudio( AudioEngine *audio ) {
	g_audio.SetTarget( audio != nullptr ? audio : &g_defaultAudio );
}

SettingsStore &Settings() {
	return *g_settings;
}

void SetSettings( SettingsStore *store ) {
	g_settings = store != nullptr ? store : &g_defaultSettings;
}

HostBridge &Host() {
	return g_host;
}

void SetHost( HostBridge *host ) {
	g_host.SetTarget( host != nullptr ? host : &g_defaultHost );
}

} // namespace eng
