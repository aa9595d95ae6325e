#pragma once
// The phase of the player's drag: which of its two motions still runs, the
// held tip easing into its cell (the return) and the tip it exchanged with
// sliding into the cell the held tip left (the slide), and so whether a
// touch may begin or the held tip may exchange again. Every change of phase
// is made here; PazzleTip asks, tells and moves the sprites.
//
// When the last motion ends, the drag stays busy for one more board step
// (kStopping) before the next touch or exchange, so a drag makes at most one
// exchange a frame. The evaluation at the move timer's end stops the return
// but lets a slide run on (kSlideLeft), during which a touch may begin.
// Plain C++ with no engine, like the board model.

enum class DragPhase {
	kStill, // nothing moves
	kStopping, // the last motion ended in the previous board step
	kReturning, // the held tip eases into its cell
	kSliding, // the exchanged tip slides
	kReturningSliding, // both, as after an exchange
	kSlideLeft, // a slide that the evaluation left running
};

// What changes the phase, besides a board step.
enum class DragEvent {
	kSendBack, // the held tip goes back to its cell: the finger left the board, or a tip is busy
	kExchange, // the held tip jumped into another cell
	kCatchUp, // a new cell was entered during a slide: every slide snaps to its end
	kEvaluate, // the move time is over and the board is evaluated
	kReset, // a new board
};

constexpr bool DragReturns( DragPhase p ) {
	return p == DragPhase::kReturning || p == DragPhase::kReturningSliding;
}

constexpr bool DragSlides( DragPhase p ) {
	return p == DragPhase::kSliding || p == DragPhase::kReturningSliding || p == DragPhase::kSlideLeft;
}

// The move step waits while a motion runs (no reshuffle meanwhile).
constexpr bool DragMoving( DragPhase p ) {
	return DragReturns( p ) || DragSlides( p );
}

constexpr bool DragTouchMayBegin( DragPhase p ) {
	return p == DragPhase::kStill || p == DragPhase::kSlideLeft;
}

constexpr bool DragMayExchange( DragPhase p ) {
	return p == DragPhase::kStill;
}

constexpr bool DragMayCatchUp( DragPhase p ) {
	return p == DragPhase::kSliding || p == DragPhase::kSlideLeft;
}

constexpr DragPhase NextDragPhase( DragPhase p, DragEvent e ) {
	switch ( e ) {
		case DragEvent::kSendBack: return DragSlides( p ) ? DragPhase::kReturningSliding : DragPhase::kReturning;
		case DragEvent::kExchange: return DragPhase::kReturningSliding;
		case DragEvent::kCatchUp: return DragPhase::kStill;
		case DragEvent::kEvaluate: return DragSlides( p ) ? DragPhase::kSlideLeft : DragPhase::kStill;
		case DragEvent::kReset: return DragPhase::kStill;
	}
	return p;
}

// After a board step that ran the motions of phase p: returnEnded and
// slideEnded say which of the running ones reached their ends.
constexpr DragPhase DragAfterStep( DragPhase p, bool returnEnded, bool slideEnded ) {
	const bool returns = DragReturns( p ) && !returnEnded;
	const bool slides = DragSlides( p ) && !slideEnded;
	if ( returns ) {
		return slides ? DragPhase::kReturningSliding : DragPhase::kReturning;
	}
	if ( slides ) {
		return DragPhase::kSliding;
	}
	return DragMoving( p ) ? DragPhase::kStopping : DragPhase::kStill;
}
