/*
 * Animates pressed buttons and fills rows of digits. StepPushFade keeps no state of its own: the
 * caller holds the index and alpha and passes both in again at each step.
 */
#include "ui/MenuHelpers.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "ui/DesignSpace.h"

namespace menu {

bool AttachMenu( eng::Node *screen, eng::Node *menu ) {
	return hud::InitAndAdd( screen, menu, 0 ) != nullptr;
}

void RunPressScale( eng::Node *button ) {
	const float w = hud::WidthMag();
	const float h = hud::HeightMag();
	button->RunAction( new eng::Sequence( {
		new eng::ScaleTo( 0.1f, w, h ),
		new eng::ScaleTo( 0.1f, 1.2f * w, 1.2f * h ),
	} ) );
}

void StepPushFade( int &pushIndex, int &alpha, std::initializer_list<PushFade> fades ) {
	for ( const PushFade &fade : fades ) {
		if ( fade.pushing != pushIndex ) {
			continue;
		}
		if ( alpha > 0 ) {
			alpha -= 5;
		} else {
			alpha = 0;
			pushIndex = fade.reported;
		}
		fade.button->SetOpacity( alpha );
		// Stops at the first match, as the index just reported could equal a later entry's
		// `pushing`.
		return;
	}
}

void ShowDigits( eng::Sprite *const *digits, int count, int value, const char *format ) {
	int rest = value < 0 ? 0 : value;
	for ( int k = 0; k < count; ++k ) {
		digits[k]->SetTexture( hud::DigitPicture( format, rest % 10 ) );
		// 305 on four digits shows 5, 0 and 3 and hides the fourth.
		digits[k]->SetVisible( k == 0 || rest > 0 );
		rest /= 10;
	}
}

} // namespace menu
