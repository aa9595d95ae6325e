/*
 * Builds the square behind the tips and two frame bars, and reports the square's corners in
 * points. Init places the sprites from the visible screen size and the design scale; BoardRect
 * later reads the square back from the background sprite, or computes the same square from the
 * constants when the sprite cannot give one. Both corner getters go through BoardRect, so they
 * agree with each other.
 */
#include "board/PazzleBackbase.h"

#include "board/PazzleConst.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

namespace {

const char *const kBackground = "textures/bg/background.png";
const char *const kBarEnd = "textures/frame/simple_bar01.png";
const char *const kBarMiddle = "textures/frame/kakomi_bar00.png";
// The background picture is 64 pixels square.
const float kBackgroundPixels = 64.0f;
// Less than half of 255, so whatever lies behind the board shows through.
const int kBackgroundOpacity = 120;

// One bar of three pieces, centred on the board's middle, at `y` points.
void AddBar( eng::Node *parent, float y, int z ) {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	const float sx = visible.width / wiWIDTH_SIZE;
	const float sy = visible.height / wiHEIGHT_SIZE;
	// Half of the board's 300 design units, so the end pieces are centred on the board's left and
	// right edges.
	const float half = cwPAZZLE_BACK_X_SIZE * 0.5f * hud::WidthMag();
	const float middle = visible.width * 0.5f;

	eng::Sprite *left = eng::Sprite::Create( kBarEnd );
	left->SetPosition( middle - half, y );
	left->SetScale( sx, sy );
	parent->AddChild( left, z );

	eng::Sprite *centre = eng::Sprite::Create( kBarMiddle );
	centre->SetPosition( middle, y );
	// Only the width is stretched, which keeps the middle piece as thick as the two ends.
	centre->SetScale( 18.0f * sx, sy );
	parent->AddChild( centre, z );

	eng::Sprite *right = eng::Sprite::Create( kBarEnd );
	right->SetPosition( middle + half, y );
	right->SetScale( sx, sy );
	// Both ends use the same picture, so the right one is mirrored.
	right->SetFlipX( true );
	parent->AddChild( right, z );
}

} // namespace

bool PazzleBackbase::Init() {
	if ( !eng::Layer::Init() ) {
		return false;
	}
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	const float wmag = hud::WidthMag();
	const float hmag = hud::HeightMag();

	// The board's centre sits at 35 % of the screen height.
	m_Background = eng::Sprite::Create( kBackground );
	// 0.25 * 1.4 is the 35 %; BoardRect repeats this product for its fallback, so the two must
	// change together.
	m_Background->SetPosition( visible.width * 0.5f, visible.height * 0.25f * 1.4f );
	// 300 / 64 = 4.6875 times the picture's size, before the screen factors.
	m_Background->SetScale( cwPAZZLE_BACK_X_SIZE / kBackgroundPixels * wmag,
		cwPAZZLE_BACK_Y_SIZE / kBackgroundPixels * hmag );
	m_Background->SetOpacity( kBackgroundOpacity );
	AddChild( m_Background, 1 );

	// With the background at depth 1, the upper bar lies behind it at 0 and the lower bar in front
	// of it at 2.
	AddBar( this, visible.height * 0.5f + 57.0f * hmag, 0 );
	AddBar( this, visible.height * 0.5f - 247.0f * hmag, 2 );
	return true;
}

eng::Rect PazzleBackbase::BoardRect() const {
	const eng::Size visible = eng::Director::Get()->GetVisibleSize();
	const float width = cwPAZZLE_BACK_X_SIZE * hud::WidthMag();
	const float height = cwPAZZLE_BACK_Y_SIZE * hud::HeightMag();
	// The rectangle starts at its lower-left corner, hence half the size is taken off the centre:
	// on a screen 360 points wide with a width factor of 1, the left edge is 180 - 150 = 30.
	const eng::Rect designed( visible.width * 0.5f - width * 0.5f, visible.height * 0.25f * 1.4f - height * 0.5f,
		width, height );
	// There is no sprite before Init or after Release.
	if ( m_Background == nullptr ) {
		return designed;
	}
	// A missing background picture has no size; the tips are then still laid
	// out on the square the picture would have covered.
	const eng::Rect box = m_Background->BoundingBox();
	return box.size.width > 0.0f && box.size.height > 0.0f ? box : designed;
}

eng::Vec2 PazzleBackbase::BackbaseMinPos() const {
	const eng::Rect box = BoardRect();
	return eng::Vec2( box.MinX(), box.MinY() );
}

eng::Vec2 PazzleBackbase::BackbaseMaxPos() const {
	const eng::Rect box = BoardRect();
	return eng::Vec2( box.MaxX(), box.MaxY() );
}

int PazzleBackbase::Release() {
	// Clearing the pointer makes a second call do nothing and sends BoardRect to its computed
	// square.
	if ( m_Background != nullptr ) {
		RemoveChild( m_Background, true );
		m_Background = nullptr;
	}
	return 1;
}
