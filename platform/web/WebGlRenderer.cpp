#include "platform/web/WebGlRenderer.h"

#include "engine/Director.h"
#include "engine/LetterBox.h"
#include "engine/TextureCache.h"
#include "platform/web/WebShell.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

namespace {

// Quads per draw call at most: 16-bit indices reach 65536 vertices.
constexpr size_t kMaxQuadsPerCall = 16384;

const char *const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
attribute float aUnit;
uniform vec2 uDesign;
uniform vec2 uOrigin;
varying vec2 vUv;
varying vec4 vColour;
varying float vUnit;
void main() {
	vUv = aUv;
	vColour = aColour;
	vUnit = aUnit;
	gl_Position = vec4( ( aPosition + uOrigin ) / uDesign * 2.0 - 1.0, 0.0, 1.0 );
}
)";

const char *const kFragmentShader = R"(
precision mediump float;
uniform sampler2D uPages[8];
varying vec2 vUv;
varying vec4 vColour;
varying float vUnit;
// A sampler array takes only constant indices in GLSL ES 1.0, hence the
// chain; a quad's four vertices name the same unit, so a quad takes one way.
vec4 Sample() {
	if ( vUnit < 3.5 ) {
		if ( vUnit < 1.5 ) {
			return vUnit < 0.5 ? texture2D( uPages[0], vUv ) : texture2D( uPages[1], vUv );
		}
		return vUnit < 2.5 ? texture2D( uPages[2], vUv ) : texture2D( uPages[3], vUv );
	}
	if ( vUnit < 5.5 ) {
		return vUnit < 4.5 ? texture2D( uPages[4], vUv ) : texture2D( uPages[5], vUv );
	}
	return vUnit < 6.5 ? texture2D( uPages[6], vUv ) : texture2D( uPages[7], vUv );
}
void main() {
	gl_FragColor = Sample() * vColour;
}
)";

GLuint Compile( GLenum type, const char *source ) {
	const GLuint shader = glCreateShader( type );
	glShaderSource( shader, 1, &source, nullptr );
	glCompileShader( shader );
	GLint ok = 0;
	glGetShaderiv( shader, GL_COMPILE_STATUS, &ok );
	if ( !ok ) {
		char log[512] = {};
		glGetShaderInfoLog( shader, sizeof( log ), nullptr, log );
		std::fprintf( stderr, "felbrook: a WebGL shader does not compile: %s\n", log );
		glDeleteShader( shader );
		return 0;
	}
	return shader;
}

} // namespace

WebGlRenderer::WebGlRenderer( eng::TextureCache &textures ) : m_textures( textures ) {}

WebGlRenderer::~WebGlRenderer() {
	if ( m_context > 0 ) {
		emscripten_webgl_destroy_context( m_context );
	}
}

bool WebGlRenderer::Open( const char *canvas ) {
	EmscriptenWebGLContextAttributes attrs;
	emscripten_webgl_init_context_attributes( &attrs );
	attrs.alpha = EM_FALSE; // the page behind never shows through
	attrs.depth = EM_FALSE;
	attrs.stencil = EM_FALSE;
	attrs.antialias = EM_FALSE;
	attrs.premultipliedAlpha = EM_FALSE;
	attrs.majorVersion = 1;
	attrs.minorVersion = 0;
	// The renderer uses WebGL 1's core only; turning every extension on
	// cost 50 ms of a slow phone's start.
	attrs.enableExtensionsByDefault = EM_FALSE;
	m_context = emscripten_webgl_create_context( canvas, &attrs );
	if ( m_context <= 0 ) {
		std::fprintf( stderr, "felbrook: this browser gives no WebGL (error %d)\n", m_context );
		return false;
	}
	emscripten_webgl_make_context_current( m_context );
	if ( !BuildProgram() ) {
		return false;
	}
	glGenBuffers( 1, &m_vertexBuffer );
	glGenBuffers( 1, &m_unitBuffer );
	glGenBuffers( 1, &m_indexBuffer );
	// Every quad is two triangles over its four corners: bottom-left,
	// bottom-right, top-left, top-right.
	// Written in place: a copy per quad cost 25 ms of a slow phone's start.
	std::vector<GLushort> indices( kMaxQuadsPerCall * 6 );
	const int kCorners[6] = { 0, 1, 2, 1, 3, 2 };
	for ( size_t i = 0; i < indices.size(); ++i ) {
		indices[i] = static_cast<GLushort>( ( i / 6 ) * 4 + static_cast<size_t>( kCorners[i % 6] ) );
	}
	glBindBuffer( GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer );
	glBufferData( GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>( indices.size() * sizeof( GLushort ) ), indices.data(),
		GL_STATIC_DRAW );
	const unsigned char white[4] = { 255, 255, 255, 255 };
	glGenTextures( 1, &m_white );
	glBindTexture( GL_TEXTURE_2D, m_white );
	glTexImage2D( GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white );
	glTexParameteri( GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST );
	glTexParameteri( GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST );
	// Straight (not premultiplied) alpha, blended as the desktop blends.
	glEnable( GL_BLEND );
	glBlendFuncSeparate( GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA );
	return true;
}

bool WebGlRenderer::BuildProgram() {
	const GLuint vs = Compile( GL_VERTEX_SHADER, kVertexShader );
	const GLuint fs = Compile( GL_FRAGMENT_SHADER, kFragmentShader );
	if ( vs == 0 || fs == 0 ) {
		return false;
	}
	m_program = glCreateProgram();
	glAttachShader( m_program, vs );
	glAttachShader( m_program, fs );
	glBindAttribLocation( m_program, 0, "aPosition" );
	glBindAttribLocation( m_program, 1, "aUv" );
	glBindAttribLocation( m_program, 2, "aColour" );
	glBindAttribLocation( m_program, 3, "aUnit" );
	glLinkProgram( m_program );
	glDeleteShader( vs );
	glDeleteShader( fs );
	GLint ok = 0;
	glGetProgramiv( m_program, GL_LINK_STATUS, &ok );
	if ( !ok ) {
		std::fprintf( stderr, "felbrook: the WebGL program does not link\n" );
		return false;
	}
	glUseProgram( m_program );
	m_designUniform = glGetUniformLocation( m_program, "uDesign" );
	m_originUniform = glGetUniformLocation( m_program, "uOrigin" );
	for ( int unit = 0; unit < kPagesPerCall; ++unit ) {
		const std::string name = "uPages[" + std::to_string( unit ) + "]";
		glUniform1i( glGetUniformLocation( m_program, name.c_str() ), unit );
	}
	return true;
}

bool WebGlRenderer::PagesReady( const eng::RenderList &list ) {
	int checked = eng::kSolidPage;
	for ( const eng::Quad &q : list.Quads() ) {
		if ( q.page != checked && q.page != eng::kSolidPage ) {
			if ( PageTexture( q.page ) == 0 && shell::PageLoading( m_textures.GetPage( q.page )->file ) ) {
				return false;
			}
			checked = q.page;
		}
	}
	return true;
}

GLuint WebGlRenderer::PageTexture( int page ) {
	if ( page == eng::kSolidPage ) {
		return m_white;
	}
	const auto it = m_pages.find( page );
	if ( it != m_pages.end() && it->second != 0 ) {
		return it->second;
	}
	// The shell decodes the page's picture and makes the texture; until it
	// has, the page's quads are skipped.
	const eng::TexturePage *info = m_textures.GetPage( page );
	const GLuint texture = info != nullptr ? shell::PageTexture( info->file ) : 0;
	m_pages[page] = texture;
	return texture;
}

void WebGlRenderer::Draw( const Batch &batch ) {
	if ( batch.quads == 0 ) {
		return;
	}
	// Units the batch leaves free get the white page, so no sampler of the
	// program reads an unbound unit.
	for ( int unit = 0; unit < kPagesPerCall; ++unit ) {
		glActiveTexture( static_cast<GLenum>( GL_TEXTURE0 + unit ) );
		glBindTexture( GL_TEXTURE_2D, unit < batch.pages ? batch.textures[unit] : m_white );
	}
	// The engine's vertices go to the buffer as they are.
	const GLsizei stride = sizeof( eng::Vertex );
	const size_t first = batch.firstQuad * 4 * sizeof( eng::Vertex );
	glBindBuffer( GL_ARRAY_BUFFER, m_vertexBuffer );
	glVertexAttribPointer( 0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void *>( first + offsetof( eng::Vertex, x ) ) );
	glVertexAttribPointer( 1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void *>( first + offsetof( eng::Vertex, u ) ) );
	glVertexAttribPointer( 2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void *>( first + offsetof( eng::Vertex, r ) ) );
	glBindBuffer( GL_ARRAY_BUFFER, m_unitBuffer );
	glVertexAttribPointer( 3, 1, GL_FLOAT, GL_FALSE, sizeof( float ), reinterpret_cast<const void *>( batch.firstQuad * 4 * sizeof( float ) ) );
	glDrawElements( GL_TRIANGLES, static_cast<GLsizei>( batch.quads * 6 ), GL_UNSIGNED_SHORT, nullptr );
	++m_lastDrawCalls;
}

int WebGlRenderer::UnitFor( std::vector<Batch> &batches, GLuint texture ) const {
	if ( batches.empty() || batches.back().quads == kMaxQuadsPerCall ) {
		batches.push_back( Batch{} );
		batches.back().firstQuad = m_vertices.size() / 4;
	}
	Batch *batch = &batches.back();
	int unit = 0;
	while ( unit < batch->pages && batch->textures[unit] != texture ) {
		++unit;
	}
	if ( unit == kPagesPerCall ) {
		batches.push_back( Batch{} );
		batch = &batches.back();
		batch->firstQuad = m_vertices.size() / 4;
		unit = 0;
	}
	if ( unit == batch->pages ) {
		batch->textures[batch->pages++] = texture;
	}
	return unit;
}

void WebGlRenderer::AddBatches( std::span<const eng::Quad> quads, std::vector<Batch> &batches ) {
	batches.clear();
	int page = -1000;
	GLuint texture = 0;
	int unit = 0;
	for ( const eng::Quad &q : quads ) {
		if ( q.page == page && texture == 0 ) {
			continue; // a page still on its way (or failed): its quads are left out
		}
		if ( q.page != page || batches.back().quads == kMaxQuadsPerCall ) {
			page = q.page;
			texture = PageTexture( page );
			if ( texture == 0 ) {
				m_lastWhole = false;
				continue;
			}
			unit = UnitFor( batches, texture );
		}
		++batches.back().quads;
		m_vertices.insert( m_vertices.end(), q.v, q.v + 4 );
		m_units.insert( m_units.end(), 4, static_cast<float>( unit ) );
	}
}

void WebGlRenderer::Present( const eng::RenderList &list ) {
	eng::Director *director = eng::Director::Get();
	const eng::Viewport &vp = director->GetViewport();
	const eng::Size design = director->GetVisibleSize();
	emscripten_webgl_make_context_current( m_context );
	m_lastDrawCalls = 0;
	m_lastWhole = true;

	// The design area: GL counts rows from the bottom, the viewport from the top.
	eng::PixelRect area;
	area.x = static_cast<int>( std::lround( vp.x ) );
	area.width = static_cast<int>( std::lround( design.width * vp.scale ) );
	area.height = static_cast<int>( std::lround( design.height * vp.scale ) );
	area.y = vp.frameHeight - static_cast<int>( std::lround( vp.y ) ) - area.height;
	// The bands beside it go on with what covers the design area, mirrored at its edges.
	m_bandQuads.clear();
	eng::AddBandQuads( list, design.width, design.height, vp.frameWidth, vp.frameHeight, area, m_bandQuads );

	glDisable( GL_SCISSOR_TEST );
	// A list whose first quad paints the whole design area paints the bands
	// too, so neither needs a clear.
	if ( !list.Covered() ) {
		glViewport( 0, 0, vp.frameWidth, vp.frameHeight );
		glClearColor( 24.0f / 255.0f, 24.0f / 255.0f, 24.0f / 255.0f, 1.0f );
		glClear( GL_COLOR_BUFFER_BIT );
		glScissor( area.x, area.y, area.width, area.height );
		glEnable( GL_SCISSOR_TEST );
		glClearColor( 0.0f, 0.0f, 0.0f, 1.0f );
		glClear( GL_COLOR_BUFFER_BIT );
		glDisable( GL_SCISSOR_TEST );
	}

	// One vertex array for the frame, the bands' quads and then the list's,
	// each cut into runs of one page.
	m_vertices.clear();
	m_units.clear();
	AddBatches( m_bandQuads, m_bandBatches );
	const std::span<const eng::Quad> quads( list.Quads() );
	const size_t inside = eng::QuadsInsideOnly( list, design.width, design.height );
	AddBatches( quads.first( inside ), m_batches );
	AddBatches( quads.subspan( inside ), m_spillBatches );
	glUseProgram( m_program );
	glBindBuffer( GL_ARRAY_BUFFER, m_vertexBuffer );
	glBufferData( GL_ARRAY_BUFFER, static_cast<GLsizeiptr>( m_vertices.size() * sizeof( eng::Vertex ) ), m_vertices.data(),
		GL_STREAM_DRAW );
	glBindBuffer( GL_ARRAY_BUFFER, m_unitBuffer );
	glBufferData( GL_ARRAY_BUFFER, static_cast<GLsizeiptr>( m_units.size() * sizeof( float ) ), m_units.data(), GL_STREAM_DRAW );
	glBindBuffer( GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer );
	for ( int a = 0; a < 4; ++a ) {
		glEnableVertexAttribArray( a );
	}
	// The bands' quads are placed in frame pixels, the list's in design units.
	glViewport( 0, 0, vp.frameWidth, vp.frameHeight );
	glUniform2f( m_designUniform, static_cast<float>( vp.frameWidth ), static_cast<float>( vp.frameHeight ) );
	glUniform2f( m_originUniform, 0.0f, 0.0f );
	for ( const Batch &b : m_bandBatches ) {
		Draw( b );
	}
	glViewport( area.x, area.y, area.width, area.height );
	glUniform2f( m_designUniform, design.width, design.height );
	for ( const Batch &b : m_batches ) {
		Draw( b );
	}
	DrawSpill( area, design );
}

void WebGlRenderer::DrawSpill( const eng::PixelRect &area, const eng::Size &design ) {
	if ( m_spillBatches.empty() ) {
		return;
	}
	// The whole frame in design units, the design area at its place in it,
	// cut to the area grown by the margin.
	const eng::Viewport &vp = eng::Director::Get()->GetViewport();
	const float perUnitX = static_cast<float>( area.width ) / design.width;
	const float perUnitY = static_cast<float>( area.height ) / design.height;
	const int marginX = static_cast<int>( std::lround( kSpillUnits * perUnitX ) );
	const int marginY = static_cast<int>( std::lround( kSpillUnits * perUnitY ) );
	glViewport( 0, 0, vp.frameWidth, vp.frameHeight );
	glUniform2f( m_designUniform, static_cast<float>( vp.frameWidth ) / perUnitX, static_cast<float>( vp.frameHeight ) / perUnitY );
	glUniform2f( m_originUniform, static_cast<float>( area.x ) / perUnitX, static_cast<float>( area.y ) / perUnitY );
	glScissor( area.x - marginX, area.y - marginY, area.width + 2 * marginX, area.height + 2 * marginY );
	glEnable( GL_SCISSOR_TEST );
	for ( const Batch &b : m_spillBatches ) {
		Draw( b );
	}
	glDisable( GL_SCISSOR_TEST );
}

} // namespace plat
