#include "engine/RenderList.h"

namespace eng {

int RenderList::DrawCalls() const {
	int calls = 0;
	int last = -1000;
	for ( const Quad &q : m_quads ) {
		if ( q.page != last ) {
			++calls;
			last = q.page;
		}
	}
	return calls;
}

void RenderList::AddSolid( float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a ) {
	Quad q;
	q.page = kSolidPage;
	q.v[0] = Vertex{ x, y, 0.0f, 0.0f, r, g, b, a };
	q.v[1] = Vertex{ x + w, y, 0.0f, 0.0f, r, g, b, a };
	q.v[2] = Vertex{ x, y + h, 0.0f, 0.0f, r, g, b, a };
	q.v[3] = Vertex{ x + w, y + h, 0.0f, 0.0f, r, g, b, a };
	m_quads.push_back( q );
}

} // namespace eng
