/*
 * Changes nodes over time. StartWithTarget has to run before Step, since it binds the node and
 * records the values to start from. For the interval actions Step turns elapsed time into a
 * fraction and hands it to Update, which sets the node's state; the composites pass the time on to
 * the actions they hold instead. The value Step returns ties these together: a negative one means
 * still running, anything else is unused time that a composite can give to the next action. Eases
 * and composites own the actions inside them and delete them.
 */
#include "engine/Action.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Float durations such as 0.05 s are not exact multiples of 1/60 s; an
// action counts as finished once it is within this much of its end.
constexpr double kTimeEpsilon = 1e-5;

// Exact at both ends, so that a poll for the end value sees it.
float Lerp( float a, float b, float t ) {
	if ( t >= 1.0f ) {
		return b;
	}
	return a + ( b - a ) * t;
}

// Opacities and colour channels drop the fraction (they are never negative,
// so this truncates toward zero): a fade from 254 to 255 stays at 254 until
// its last step, which is what the game's "wait, then 255" timers poll for.
uint8_t LerpByte( uint8_t a, uint8_t b, float t ) {
	const float v = Lerp( static_cast<float>( a ), static_cast<float>( b ), t );
	return static_cast<uint8_t>( std::clamp( v, 0.0f, 255.0f ) );
}

// t^rate, with the rates the game uses most computed without powf.
float EasePower( float t, float rate ) {
	if ( rate == 2.0f ) {
		return t * t;
	}
	if ( rate == 3.0f ) {
		return t * t * t;
	}
	if ( rate == 0.5f ) {
		return std::sqrt( t );
	}
	return std::pow( t, rate );
}

} // namespace

// Clearing m_done lets a finished action run again, which RepeatForever relies on.
void Action::StartWithTarget( Node *target ) {
	m_target = target;
	m_done = false;
}

// ---------------------------------------------------------------- interval

IntervalAction::IntervalAction( float duration ) : m_duration( std::max( duration, 0.0f ) ) {}

void IntervalAction::StartWithTarget( Node *target ) {
	Action::StartWithTarget( target );
	m_elapsed = 0.0;
}

// With a duration of 0.05 and steps of 0.04, the first call applies t = 0.8 and returns -1; the
// second reaches 0.08, applies t = 1 and returns the unused 0.03. A finished action hands back the
// whole dt.
float IntervalAction::Step( float dt ) {
	if ( m_done ) {
		return dt;
	}
	m_elapsed += dt;
	const bool finished = m_elapsed + kTimeEpsilon >= m_duration;
	// Setting t to 1 outright makes the end value exact and avoids dividing by a zero duration.
	const float t = ( m_duration <= 0.0f || finished ) ? 1.0f : static_cast<float>( m_elapsed / m_duration );
	Update( t );
	if ( !finished ) {
		return -1.0f;
	}
	m_done = true;
	// Rounding noise is not time left over: the next action of a sequence
	// starts exactly at its beginning.
	const double left = m_elapsed - m_duration;
	return left > kTimeEpsilon ? static_cast<float>( left ) : 0.0f;
}

void MoveTo::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	m_from = target->GetPosition();
}

void MoveTo::Update( float t ) {
	m_target->SetPosition( Lerp( m_from.x, m_to.x, t ), Lerp( m_from.y, m_to.y, t ) );
}

void MoveBy::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	m_from = target->GetPosition();
}

// Works from the recorded start rather than the current position, so rounding doesn't build up.
// For the same reason, two moves running on one node overwrite each other instead of adding up.
void MoveBy::Update( float t ) {
	m_target->SetPosition( m_from.x + m_delta.x * t, m_from.y + m_delta.y * t );
}

void JumpTo::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	m_from = target->GetPosition();
}

void JumpTo::Update( float t ) {
	if ( t >= 1.0f ) {
		m_target->SetPosition( m_to );
		return;
	}
	// With 0 jumps the fraction below would stay 0 and there would be no arc at all.
	const int jumps = std::max( m_jumps, 1 );
	const float frac = std::fmod( t * static_cast<float>( jumps ), 1.0f );
	// A parabola that is 0 at both ends of a hop and reaches m_height halfway. With 2 jumps, t =
	// 0.25 gives frac = 0.5 and the full height, and t = 0.5 gives frac = 0, back on the line.
	const float arc = m_height * 4.0f * frac * ( 1.0f - frac );
	m_target->SetPosition( Lerp( m_from.x, m_to.x, t ), Lerp( m_from.y, m_to.y, t ) + arc );
}

void ScaleTo::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	m_fromX = target->GetScaleX();
	m_fromY = target->GetScaleY();
}

void ScaleTo::Update( float t ) {
	m_target->SetScale( Lerp( m_fromX, m_toX, t ), Lerp( m_fromY, m_toY, t ) );
}

void RotateTo::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	// Turn the short way round, as a dial would.
	m_from = std::fmod( target->GetRotation(), 360.0f );
	// From 350 to 10 the difference is -340, which becomes +20, so the target is stored as 370 and
	// the node ends at 370 rather than 10.
	float diff = std::fmod( m_to - m_from, 360.0f );
	if ( diff > 180.0f ) {
		diff -= 360.0f;
	} else if ( diff < -180.0f ) {
		diff += 360.0f;
	}
	m_to = m_from + diff;
}

void RotateTo::Update( float t ) {
	m_target->SetRotation( Lerp( m_from, m_to, t ) );
}

void RotateBy::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	m_fromX = target->GetRotationX();
	m_fromY = target->GetRotationY();
}

void RotateBy::Update( float t ) {
	m_target->SetRotationX( m_fromX + m_byX * t );
	m_target->SetRotationY( m_fromY + m_byY * t );
}

void FadeTo::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	m_from = target->GetOpacity();
}

void FadeTo::Update( float t ) {
	const float v = Lerp( static_cast<float>( m_from ), static_cast<float>( m_to ), t );
	// Drops the fraction, as the colour channels do (LerpByte).
	m_target->SetOpacity( static_cast<int>( v ) );
}

// Clamps before narrowing; otherwise 300 would wrap round to 44.
TintTo::TintTo( float duration, int r, int g, int b )
	: IntervalAction( duration ),
	  m_to( static_cast<uint8_t>( std::clamp( r, 0, 255 ) ), static_cast<uint8_t>( std::clamp( g, 0, 255 ) ),
		  static_cast<uint8_t>( std::clamp( b, 0, 255 ) ) ) {}

void TintTo::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	m_from = target->GetColor();
}

void TintTo::Update( float t ) {
	m_target->SetColor( Color3( LerpByte( m_from.r, m_to.r, t ), LerpByte( m_from.g, m_to.g, t ),
		LerpByte( m_from.b, m_to.b, t ) ) );
}

// The zero duration means this runs once per start. Targets that aren't sprites are left alone.
void FlipY::Update( float ) {
	Sprite *sprite = dynamic_cast<Sprite *>( m_target );
	if ( sprite != nullptr ) {
		sprite->SetFlipY( m_flip );
	}
}

Animate::Animate( const std::vector<std::string> &frames, float delayPerFrame, bool restoreOriginal )
	: IntervalAction( std::max( delayPerFrame, 0.0f ) * static_cast<float>( frames.size() ) ),
	  m_frames( frames ),
	  m_delay( std::max( delayPerFrame, 0.0f ) ),
	  m_restore( restoreOriginal ) {}

// Resetting m_shown makes a repeated run set its first picture again. The original texture is also
// read anew on each start.
void Animate::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	const Sprite *sprite = dynamic_cast<const Sprite *>( target );
	m_original = sprite != nullptr ? sprite->GetTexturePath() : std::string();
	m_shown = -1;
}

void Animate::Update( float t ) {
	Sprite *sprite = dynamic_cast<Sprite *>( m_target );
	if ( sprite == nullptr || m_frames.empty() ) {
		return;
	}
	if ( t >= 1.0f && m_restore ) {
		sprite->SetTexture( m_original );
		return;
	}
	const int count = static_cast<int>( m_frames.size() );
	int index = count - 1;
	if ( m_duration > 0.0f && t < 1.0f ) {
		// Four frames at t = 0.6 give 2.4, so picture 2 is shown. At t = 1, or with no duration,
		// the last picture is used.
		index = std::min( static_cast<int>( t * static_cast<float>( count ) ), count - 1 );
	}
	if ( index != m_shown ) {
		sprite->SetTexture( m_frames[index] );
		m_shown = index;
	}
}

// Takes ownership of the inner action and copies its duration now. Only the inner action's start
// and Update are used, never its Step, so the ease keeps the time for both.
EaseIn::EaseIn( IntervalAction *inner, float rate )
	: IntervalAction( inner != nullptr ? inner->GetDuration() : 0.0f ), m_inner( inner ), m_rate( rate ) {}

EaseIn::~EaseIn() {
	delete m_inner;
}

void EaseIn::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	if ( m_inner != nullptr ) {
		m_inner->StartWithTarget( target );
	}
}

void EaseIn::Update( float t ) {
	if ( m_inner != nullptr ) {
		// With rate 2, t = 0.5 becomes 0.25: a slow start that catches up by the end.
		m_inner->Update( EasePower( t, m_rate ) );
	}
}

EaseOut::EaseOut( IntervalAction *inner, float rate )
	: IntervalAction( inner != nullptr ? inner->GetDuration() : 0.0f ), m_inner( inner ), m_rate( rate ) {}

EaseOut::~EaseOut() {
	delete m_inner;
}

void EaseOut::StartWithTarget( Node *target ) {
	IntervalAction::StartWithTarget( target );
	if ( m_inner != nullptr ) {
		m_inner->StartWithTarget( target );
	}
}

void EaseOut::Update( float t ) {
	if ( m_inner != nullptr ) {
		// Rate 2 turns t = 0.25 into 0.5, a fast start. Rate 3 takes the cube root directly,
		// because 1/3 has no exact float value.
		m_inner->Update( m_rate == 3.0f ? std::cbrt( t ) : EasePower( t, 1.0f / m_rate ) );
	}
}

// ---------------------------------------------------------------- composites

Sequence::Sequence( std::initializer_list<Action *> actions ) : m_actions( actions ) {
	// Null entries are dropped here, so the other methods can use each pointer unchecked.
	m_actions.erase( std::remove( m_actions.begin(), m_actions.end(), nullptr ), m_actions.end() );
}

Sequence::Sequence( const std::vector<Action *> &actions ) : m_actions( actions ) {
	m_actions.erase( std::remove( m_actions.begin(), m_actions.end(), nullptr ), m_actions.end() );
}

Sequence::~Sequence() {
	for ( Action *a : m_actions ) {
		delete a;
	}
}

// Only the first action starts now. The others start when their turn comes, so that they record
// the state the one before them left behind.
void Sequence::StartWithTarget( Node *target ) {
	Action::StartWithTarget( target );
	m_current = 0;
	if ( !m_actions.empty() ) {
		m_actions[0]->StartWithTarget( target );
	}
}

float Sequence::Step( float dt ) {
	if ( m_done ) {
		return dt;
	}
	float remaining = dt;
	// Delays of 0.02 and 0.05 with dt = 0.03: the first returns 0.01, and the second starts and
	// advances by that 0.01. The loop goes on even when nothing remains, so zero-length actions
	// still take effect. An empty sequence finishes at once and returns dt.
	while ( m_current < m_actions.size() ) {
		const float left = m_actions[m_current]->Step( remaining );
		if ( left < 0.0f ) {
			return -1.0f;
		}
		remaining = left;
		++m_current;
		if ( m_current < m_actions.size() ) {
			m_actions[m_current]->StartWithTarget( m_target );
		}
	}
	m_done = true;
	return remaining;
}

float Sequence::GetDuration() const {
	float total = 0.0f;
	for ( const Action *a : m_actions ) {
		total += a->GetDuration();
	}
	return total;
}

Spawn::Spawn( std::initializer_list<Action *> actions ) : Spawn( std::vector<Action *>( actions ) ) {}

Spawn::Spawn( const std::vector<Action *> &actions ) {
	m_members.reserve( actions.size() );
	for ( Action *a : actions ) {
		if ( a != nullptr ) {
			m_members.push_back( Member{ a, -1.0f } );
		}
	}
}

Spawn::~Spawn() {
	for ( const Member &m : m_members ) {
		delete m.action;
	}
}

void Spawn::StartWithTarget( Node *target ) {
	Action::StartWithTarget( target );
	for ( Member &m : m_members ) {
		m.leftover = -1.0f;
		m.action->StartWithTarget( target );
	}
}

float Spawn::Step( float dt ) {
	if ( m_done ) {
		return dt;
	}
	bool all = true;
	float leftover = dt;
	for ( Member &m : m_members ) {
		// A member that ended in an earlier frame is neither stepped again nor counted in this
		// frame's leftover.
		if ( m.leftover < 0.0f ) {
			m.leftover = m.action->Step( dt );
			if ( m.leftover < 0.0f ) {
				all = false;
				continue;
			}
			// The spawn ends with its longest member: it keeps the smallest leftover.
			leftover = std::min( leftover, m.leftover );
		}
	}
	if ( !all ) {
		return -1.0f;
	}
	m_done = true;
	return leftover;
}

float Spawn::GetDuration() const {
	float longest = 0.0f;
	for ( const Member &m : m_members ) {
		longest = std::max( longest, m.action->GetDuration() );
	}
	return longest;
}

RepeatForever::RepeatForever( Action *inner ) : m_inner( inner ) {}

RepeatForever::~RepeatForever() {
	delete m_inner;
}

void RepeatForever::StartWithTarget( Node *target ) {
	Action::StartWithTarget( target );
	if ( m_inner != nullptr ) {
		m_inner->StartWithTarget( target );
	}
}

// An inner action of 0.1 with dt = 0.25 finishes twice, leaving 0.15 and then 0.05, and ends the
// frame halfway through its third round. Without an inner action this simply keeps running.
float RepeatForever::Step( float dt ) {
	if ( m_inner == nullptr ) {
		return -1.0f;
	}
	float left = m_inner->Step( dt );
	// Carry the left-over time into the next round; a round of length 0
	// would never use time up, so it runs once per frame.
	while ( left >= 0.0f ) {
		m_inner->StartWithTarget( m_target );
		// The inner action has already been restarted here, so the next frame's Step begins the
		// new round.
		if ( left <= 0.0f || m_inner->GetDuration() <= 0.0f ) {
			break;
		}
		left = m_inner->Step( left );
	}
	return -1.0f;
}

} // namespace eng
