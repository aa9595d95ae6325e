#pragma once
// The options screen layer. It owns the option menu and forwards the push
// index to the master scene.

#include "engine/Layer.h"

class OptionMenu;

class OptionMode : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	int GetPushIndex() const;

	OptionMenu *GetMenu() const { return m_Menu; }

private:
	OptionMenu *m_Menu = nullptr;
};
