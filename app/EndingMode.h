#pragma once
// The staff roll: a title block and seven staff pages that fade in, hold and
// fall away, with the staff-roll music. It reports its end after a fixed
// number of updates or when the player touches the screen.

#include "engine/Layer.h"

class EndingMode : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	bool GetEndFlag() const { return m_EndFlag; }

private:
	bool m_EndFlag = false;
};
