#pragma once
// The title screen layer the master scene creates for the title. It owns the
// home menu, which does the work, and forwards the scene's questions to it.

#include "engine/Layer.h"

class HomeMenu;

class TitleMode : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	int GetPushIndex() const;
	int GetEffectTime() const;
	void SetPushIndex( int index );

	HomeMenu *GetMenu() const { return m_Menu; }

private:
	HomeMenu *m_Menu = nullptr;
};
