#pragma once
// The results screen layer. It owns the result menu and forwards the push
// index to the master scene.

#include "engine/Layer.h"

class ResultMenu;

class ResultMode : public eng::Layer {
public:
	bool Init() override;
	void Update( float dt ) override;

	int GetPushIndex() const;

	ResultMenu *GetMenu() const { return m_Menu; }

private:
	ResultMenu *m_Menu = nullptr;
};
