#pragma once
// The mode-select screen layer. It owns the select menu and forwards the
// push index to the master scene.

#include "engine/Layer.h"

class SelectMenu;

class SelectMode : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	int GetPushIndex() const;

	SelectMenu *GetMenu() const { return m_Menu; }

private:
	SelectMenu *m_Menu = nullptr;
};
