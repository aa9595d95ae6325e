#pragma once
// The layer of type T that `parent` holds now, or null: what a test reads
// of the layers a scene puts up and takes down, from the node tree itself
// rather than from getters kept for tests. A layer removed in this step is
// no longer among the children.

#include "engine/Node.h"

template <typename T>
T *FindLayer( const eng::Node *parent ) {
	for ( eng::Node *child : parent->GetChildren() ) {
		if ( T *layer = dynamic_cast<T *>( child ) ) {
			return layer;
		}
	}
	return nullptr;
}
