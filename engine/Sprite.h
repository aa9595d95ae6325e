#pragma once
// A textured quad. Its content size is the size of the picture (or of the
// sub-rectangle shown); the anchor is the centre.

#include "engine/Node.h"

#include <string>

namespace eng {

struct Texture;

class Sprite : public Node {
public:
	Sprite();

	// A sprite of a picture file (a path under the asset root, such as
	// "textures/tip/nezu_tip00.png"). A missing picture gives an empty
	// sprite that draws nothing.
	static Sprite *Create( const std::string &path );
	static Sprite *Create( const std::string &path, const Rect &designRect );

	// Swaps the picture through the texture cache; the content size follows.
	void SetTexture( const std::string &path );
	// Shows a sub-rectangle of the picture, in design units (the pixels of
	// its one-unit drawing) from its top-left corner: one frame of a sheet.
	void SetTextureRect( const Rect &designRect );
	const std::string &GetTexturePath() const;

	void SetFlipX( bool f ) { m_flipX = f; }
	void SetFlipY( bool f ) { m_flipY = f; }
	bool IsFlipX() const { return m_flipX; }
	bool IsFlipY() const { return m_flipY; }

protected:
	void Draw( RenderList &list, const Affine &nodeToWorld ) const override;

private:
	const Texture *m_texture = nullptr;
	Rect m_rect;
	bool m_flipX = false;
	bool m_flipY = false;
};

} // namespace eng
