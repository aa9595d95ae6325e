/*
 * Turns a picture, or a rectangle of one, into a single quad for the render list. SetTexture
 * fetches the picture from the director's texture cache and resets the shown rectangle;
 * SetTextureRect then narrows it. Draw combines that rectangle, the flips, the colour and the
 * node's transform into corners and texture coordinates.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/RenderList.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// GetTexturePath returns a reference, so its answer without a texture needs an object that
// outlives the call.
const std::string kNoPath;

} // namespace

Sprite::Sprite() {
	SetAnchorPoint( Vec2( 0.5f, 0.5f ) );
}

Sprite *Sprite::Create( const std::string &path ) {
	Sprite *s = new Sprite();
	s->SetTexture( path );
	return s;
}

Sprite *Sprite::Create( const std::string &path, const Rect &designRect ) {
	Sprite *s = new Sprite();
	s->SetTexture( path );
	// Must follow SetTexture, which resets the rectangle to the whole picture.
	s->SetTextureRect( designRect );
	return s;
}

void Sprite::SetTexture( const std::string &path ) {
	Director *director = Director::Get();
	if ( director == nullptr ) {
		return;
	}
	// The head-up display names its digits' pictures on every step; the
	// picture the sprite already shows needs no look-up by name.
	if ( m_texture == nullptr || m_texture->path != path ) {
		m_texture = director->GetTextureCache().Get( path );
	}
	// Runs even when the picture is unchanged, so naming the same picture again ends any
	// sub-rectangle.
	m_rect = Rect( 0.0f, 0.0f, static_cast<float>( m_texture->width ), static_cast<float>( m_texture->height ) );
	SetContentSize( m_rect.size );
}

void Sprite::SetTextureRect( const Rect &designRect ) {
	m_rect = designRect;
	SetContentSize( designRect.size );
}

const std::string &Sprite::GetTexturePath() const {
	return m_texture != nullptr ? m_texture->path : kNoPath;
}

void Sprite::Draw( RenderList &list, const Affine &nodeToWorld ) const {
	if ( m_texture == nullptr || !m_texture->IsValid() || GetOpacity() == 0 ) {
		return;
	}
	const Director *director = Director::Get();
	const TexturePage *page = director->GetTextureCache().GetPage( m_texture->page );
	if ( page == nullptr || page->width <= 0 || page->height <= 0 ) {
		return;
	}
	const float w = m_rect.size.width;
	const float h = m_rect.size.height;
	// Texture coordinates of the shown rectangle inside the page (v grows
	// downwards); the rectangle is in design units, the page in its pixels.
	const float d = static_cast<float>( m_texture->density );
	// Density turns design units into page pixels. With x = 100, density 2, a rectangle from 10
	// that is 20 wide and a page 400 wide, u0 is 120 / 400 = 0.3 and u1 is 160 / 400 = 0.4.
	float u0 = ( static_cast<float>( m_texture->x ) + m_rect.origin.x * d ) / static_cast<float>( page->width );
	float u1 = ( static_cast<float>( m_texture->x ) + m_rect.origin.x * d + w * d ) / static_cast<float>( page->width );
	float vTop = ( static_cast<float>( m_texture->y ) + m_rect.origin.y * d ) / static_cast<float>( page->height );
	float vBottom = ( static_cast<float>( m_texture->y ) + m_rect.origin.y * d + h * d ) / static_cast<float>( page->height );
	// A flip swaps texture coordinates only; the corners stay put, so position and content size do
	// not change.
	if ( m_flipX ) {
		std::swap( u0, u1 );
	}
	if ( m_flipY ) {
		std::swap( vTop, vBottom );
	}
	const Color3 &c = GetColor();
	const uint8_t a = static_cast<uint8_t>( GetOpacity() );
	Quad q;
	q.page = m_texture->page;
	const Vec2 corners[4] = { Vec2( 0.0f, 0.0f ), Vec2( w, 0.0f ), Vec2( 0.0f, h ), Vec2( w, h ) };
	const float us[4] = { u0, u1, u0, u1 };
	// Node space has y up and the page has v down, so the two bottom corners come first and take
	// vBottom.
	const float vs[4] = { vBottom, vBottom, vTop, vTop };
	for ( int i = 0; i < 4; ++i ) {
		const Vec2 p = nodeToWorld.Apply( corners[i] );
		q.v[i] = Vertex{ p.x, p.y, us[i], vs[i], c.r, c.g, c.b, a };
	}
	list.Add( q, m_texture->opaque );
}

} // namespace eng
