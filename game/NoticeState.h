#pragma once
// The small state number an announcement layer reports to the scene that
// owns it: the scene acts on "ready", answers with "acknowledged", and
// removes the layer once it has "finished".
enum NoticeState { kNoticeRunning = 0,
	kNoticeReady = 1,
	kNoticeAcknowledged = 2,
	kNoticeFinished = 3 };
