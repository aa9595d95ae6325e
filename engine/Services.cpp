// The process-wide services the platform provides, with harmless defaults
// so that tests and tools can run without setting them up.

#include "engine/AudioEngine.h"
#include "engine/HostBridge.h"
#include "engine/MemorySettingsStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/RecordingHostBridge.h"

namespace eng {

namespace {

RecordingAudioEngine g_defaultAudio;
MemorySettingsStore g_defaultSettings;
RecordingHostBridge g_defaultHost;
AudioEngine *g_audio = &g_defaultAudio;
SettingsStore *g_settings = &g_defaultSettings;
HostBridge *g_host = &g_defaultHost;

} // namespace

AudioEngine &Audio() {
	return *g_audio;
}

void SetAudio( AudioEngine *audio ) {
	g_audio = audio != nullptr ? audio : &g_defaultAudio;
}

SettingsStore &Settings() {
	return *g_settings;
}

void SetSettings( SettingsStore *store ) {
	g_settings = store != nullptr ? store : &g_defaultSettings;
}

HostBridge &Host() {
	return *g_host;
}

void SetHost( HostBridge *host ) {
	g_host = host != nullptr ? host : &g_defaultHost;
}

} // namespace eng
