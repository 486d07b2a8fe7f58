// The webcam ("webcam" kind): the user's camera, video only, playing in a 320 x 240
// picture; "Tirar foto" freezes the frame into a canvas and sends it to the server as a
// JPEG, in chunks like a file upload. The browser gives the camera only to HTTPS or
// loopback pages; a refusal leaves the picture empty and is written to the console. The
// camera is released when the control's window closes (dispose).

import { el, button, caption } from '../dom.js';

function stop(entry) {
  if (entry.stream) for (const track of entry.stream.getTracks()) track.stop();
  entry.stream = null;
}

export default {
  webcam: {
    build(entry, renderer) {
      const node = el('div', 'web-webcam camera');
      const video = el('video', 'foto');
      video.autoplay = true;
      video.muted = true;
      video.playsInline = true;
      video.textContent = 'Vídeo não disponível.';
      video.setAttribute('aria-label', 'Imagem da câmera');
      const canvas = el('canvas', 'foto');
      canvas.hidden = true;
      canvas.setAttribute('aria-label', 'Foto tirada');
      const take = button('botao');
      node.append(video, canvas, take);
      Object.assign(entry, { input: take, video, canvas, stream: null });
      const media = navigator.mediaDevices;
      if (media && media.getUserMedia) {
        media.getUserMedia({ video: true, audio: false })
          .then((stream) => {
            // The window may have closed while the browser asked.
            if (!renderer.nodes.has(entry.id)) { for (const t of stream.getTracks()) t.stop(); return; }
            entry.stream = stream;
            video.srcObject = stream;
            video.play().catch(() => {});
          })
          .catch((err) => { console.log(`Erro: ${err}`); });
      } else {
        console.log('Erro: câmera indisponível nesta página');
      }
      take.addEventListener('click', () => {
        const { width, height } = entry.props;
        canvas.width = width;
        canvas.height = height;
        canvas.getContext('2d').drawImage(video, 0, 0, width, height);
        video.hidden = true;
        canvas.hidden = false;
        canvas.toBlob((blob) => {
          if (blob) renderer.upload(entry, new File([blob], 'webcam.jpg', { type: 'image/jpeg' }));
        }, 'image/jpeg');
      });
      return node;
    },
    update(entry) {
      const p = entry.props;
      caption(entry.input, p.text || 'Tirar foto', p.accessKey ? p.accessAt : -1);
      entry.canvas.width = p.width;
      entry.canvas.height = p.height;
    },
    dispose(entry) {
      stop(entry);
    },
  },
};
